// The scene file: its "Scene" root with the EGG lists ("EggLists_Version4") and the marker lists ("MarkerLists").
#pragma once
#include "engine/core/enEggDescriptor.h"

class enXmlNode;
class enMarkerList;

class enSceneXml {
public:
    /// Fills the EGG-list and marker-list registries from a parsed scene. False when the root is not
    /// "Scene" or a child is neither list element; the children before it stay applied. A list that
    /// stops at a bad element keeps what it read and the load goes on, with one line naming the file
    /// (`fileName`, for the line only) and the element.
    static bool apply(const enXmlNode* tree, const char* fileName = nullptr);
    /// A new "Scene" root with the EGG lists and the marker lists as they are now; the caller owns it.
    static enXmlNode* makeTree();
};

/// Readers stop at the first element that fails and keep what they read before it; `stoppedAt`, when
/// given, receives that element.
class enEggListXml {
public:
    static bool read(const enXmlNode* element, const enXmlNode** stoppedAt = nullptr);
    static bool readList(const enXmlNode* element, const enXmlNode** stoppedAt = nullptr);
    /// Appends a descriptor with the defaults first, so a failed EGG leaves what it read behind.
    static bool readEgg(const enXmlNode* element, enEggDescriptorList& list);
    /// Null when the registry holds no list.
    static enXmlNode* write();
    static enXmlNode* writeList(enName name, const enEggDescriptorList& list);
    static enXmlNode* writeEgg(const enEggDescriptor& descriptor);
    static enXmlNode* writeBehaviourList(const enEggDescriptor& descriptor);
    static enXmlNode* writeBehaviour(const enEggBehaviourEntry& entry, int slot);
};

class enMarkerListXml {
public:
    static bool read(const enXmlNode* element, const enXmlNode** stoppedAt = nullptr);
    static bool readList(const enXmlNode* element, const enXmlNode** stoppedAt = nullptr);
    static bool readMarker(const enXmlNode* element, enMarkerList& list);
    /// Null when the registry holds no list; "MarkerViewCopyBufferName" and "CentreLineNormals" are never written.
    static enXmlNode* write();
    static enXmlNode* writeList(enName name, const enMarkerList& list);
    static enXmlNode* writeMarker(int index, const float* position, const float* direction);
};
