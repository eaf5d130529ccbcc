// One element of the in-memory XML tree: a name id, attributes in document order, children.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enString.h"
#include "engine/core/enTreeNode.h"

class enXmlNode : public enTreeNode {
public:
    enum Kind : int32_t { ELEMENT = 0, COMMENT = 1, CHUNK_COMMENT = 2 };

    struct Attribute {
        enName name;
        enString text;
    };

    enXmlNode() = default;
    explicit enXmlNode(enName name) : name(name) {}
    ~enXmlNode() override = default;

    /// Pushes an attribute (name id, copy of the text) at the end; duplicates are allowed.
    void addAttribute(enName attributeName, const char* text);
    int attributeCount() const { return int(attributes.size()); }
    /// The attribute at a position, or null past the end.
    const Attribute* attribute(int index) const {
        return (index >= 0 && size_t(index) < attributes.size()) ? &attributes[index] : nullptr;
    }
    /// The text of the first attribute of that name, or null.
    const char* findAttribute(enName attributeName) const;

    enXmlNode* firstChildNode() const { return static_cast<enXmlNode*>(firstChild()); }
    enXmlNode* nextSiblingNode() const { return static_cast<enXmlNode*>(nextSibling()); }
    enXmlNode* parentNode() const { return static_cast<enXmlNode*>(parent()); }
    /// Appends a child and answers it.
    enXmlNode* appendChild(enXmlNode* child) {
        insertChild(child);
        return child;
    }
    /// A deep copy: name, kind, attributes and every child in order. The caller owns it.
    enXmlNode* clone() const;
    /// The element as a message names it: its name and first attribute, as in <Egg Name="Car1">.
    std::string tagText() const;

    std::vector<Attribute> attributes;
    enName name;
    int32_t kind = ELEMENT;
};
