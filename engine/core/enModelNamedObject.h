// A named object of a loaded model (a material's parameter block, such as a car body's "carpaint"), as
// the draw interface's findModelNamedObject hands it out.
#pragma once

class en3d;
class enXmlNode;

/// The renderer derives the objects of a model's second name index from this, so behaviours can read
/// and change a material's parameters without knowing the renderer.
class enModelNamedObject {
public:
    virtual ~enModelNamedObject() = default;
    /// The object's current properties, owned by the object; null when it has none.
    virtual enXmlNode* propertyNode() { return nullptr; }
    /// Applies the property elements of the node (for the paint object: its two paint sets). The caller
    /// keeps the node.
    virtual void applyProperties(const enXmlNode& properties) { (void)properties; }
    /// Applies the property elements to one entity's drawn copy of the model, which keeps its own values
    /// once drawn (the shared block only seeds copies made later). The caller keeps the node.
    virtual void applyInstanceProperties(en3d* part, const enXmlNode& properties) {
        (void)part;
        (void)properties;
    }
};
