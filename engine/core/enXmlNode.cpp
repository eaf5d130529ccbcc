// enXmlNode: attribute helpers; the tree links and ownership come from enTreeNode.
#include "engine/core/enXmlNode.h"

void enXmlNode::addAttribute(enName attributeName, const char* text) {
    attributes.push_back(Attribute{attributeName, enString(text)});
}

// The result points into the node's own attribute, so it must not be kept across addAttribute or
// another change to the list.
const char* enXmlNode::findAttribute(enName attributeName) const {
    for (const Attribute& a : attributes)
        if (a.name == attributeName) return a.text.c_str();
    return nullptr;
}

// The copy starts as a root, without the original's parent or siblings. Recursion goes one call
// deeper for each level of the tree.
enXmlNode* enXmlNode::clone() const {
    enXmlNode* copy = new enXmlNode(name);
    copy->kind = kind;
    copy->attributes = attributes;
    for (const enXmlNode* c = firstChildNode(); c; c = c->nextSiblingNode()) copy->appendChild(c->clone());
    return copy;
}

std::string enXmlNode::tagText() const {
    std::string text = "<";
    text += name.text() ? name.text() : "";
    // Only the first attribute is shown; an element without attributes gives just its name, as in
    // <Egg>.
    if (!attributes.empty()) {
        text += ' ';
        text += attributes[0].name.text() ? attributes[0].name.text() : "";
        text += "=\"";
        text += attributes[0].text.c_str();
        text += '"';
    }
    text += '>';
    return text;
}
