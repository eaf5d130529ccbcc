// Merging a stored property block into a behaviour's default properties.
#pragma once

class enXmlNode;

class enPropertySet {
public:
    /// A new element named like the defaults, holding, in the defaults' order, each default property with
    /// the block's value when the block has a property of the same name and type. Properties of the block
    /// that the defaults lack are dropped, and so are defaults of string-list or record type. The caller
    /// owns the answer.
    static enXmlNode* merge(const enXmlNode* block, const enXmlNode* defaults);
};
