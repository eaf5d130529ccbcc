// The data-record base: typed records stored in the broker and written as property elements.
#pragma once
#include "engine/core/enName.h"

class enXmlNode;

class enXmlData {
public:
    enXmlData() = default;
    explicit enXmlData(const char* typeName) : typeName(typeName) {}
    virtual ~enXmlData() = default;

    /// A new, empty instance of the own class.
    virtual enXmlData* create() const = 0;
    /// A new instance with a copy of the values.
    virtual enXmlData* clone() const = 0;
    /// A new element holding the fields, owned by the caller; null when the record has no file form.
    virtual enXmlNode* writeFields() const { return nullptr; }
    /// Fills the fields from an element.
    virtual void readFields(const enXmlNode* element) { (void)element; }

    enName typeName;
};
