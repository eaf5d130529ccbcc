// enXmlNode: attribute helpers; the tree links and ownership come from enTreeNode.
#include "engine/core/enXmlNode.h"

void enXmlNode::addAttribute(enName attributeName, const char* text) {
    attributes.push_back(Attribute{attributeName, enString(text)});
}

const char* enXmlNode::findAttribute(enName attributeName) const {
    for (const Attribute& a : attributes)
        if (a.name == attributeName) return a.text.c_str();
    return nullptr;
}
