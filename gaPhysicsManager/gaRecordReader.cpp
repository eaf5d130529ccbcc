// gaRecordReader: a miss is told apart from a malformed element by looking for a property of that name at all.
#include "gaPhysicsManager/gaRecordReader.h"

#include <cmath>
#include <cstdio>

#include "engine/core/enName.h"
#include "engine/core/enXmlNode.h"

// Wraps each typed property read with a check of what came back. When the list cannot read a
// property, present() decides whether it is simply absent, which passes silently, or there but
// malformed, which goes to reject(). Values that read but may not be used are rejected too and
// replaced by zero or false. The record name is kept as a bare pointer, so it must outlive the
// reader, as must the element.
gaRecordReader::gaRecordReader(const char* recordName, const enXmlNode* element)
    : m_recordName(recordName), m_list(const_cast<enXmlNode*>(element)) {}

bool gaRecordReader::present(const char* name) const {
    if (!m_list.element()) return false;
    const enName v("V"), n("N");
    for (const enXmlNode* e = m_list.element()->firstChildNode(); e; e = e->nextSiblingNode()) {
        if (e->name != v) continue;
        const char* text = e->findAttribute(n);
        if (text && enTextEqualsNoCase(text, name)) return true;
    }
    return false;
}

void gaRecordReader::reject(const char* name, const char* why) {
    std::printf("%s: element \"%s\" %s\n", m_recordName, name, why);
    // Later rejections are printed but do not replace the first name: with "Best Position" and
    // then "Locked" both bad, firstBad() stays "Best Position".
    if (ok()) m_firstBad.assign(name);
}

void gaRecordReader::readFloat(const char* name, float& out) {
    if (m_list.readFloat(name, out)) {
        if (!std::isfinite(out)) {
            reject(name, "is not a finite number");
            // The list has already stored the infinity or NaN in out, so it must be overwritten.
            out = 0.0f;
        }
    } else if (present(name)) {
        reject(name, "is not a float (type \"FL\") or its value does not read");
    }
}

void gaRecordReader::readInt(const char* name, int32_t& out) {
    if (!m_list.readInt(name, out) && present(name)) reject(name, "is not an int (type \"I\") or its value does not read");
}

void gaRecordReader::readBool(const char* name, bool& out) {
    if (m_list.readBool(name, out)) {
        // A successful read does not prove the text was valid, so the raw V attribute of the
        // list's current element is checked. "t" passes, "1" is rejected and gives false.
        const enXmlNode* e = m_list.cursor();
        const char* text = e ? e->findAttribute(enName("V")) : nullptr;
        if (!text || !(enTextEqualsNoCase(text, "T") || enTextEqualsNoCase(text, "F"))) {
            reject(name, "is neither \"T\" nor \"F\"");
            out = false;
        }
    } else if (present(name)) {
        reject(name, "is not a bool (type \"B\")");
    }
}

void gaRecordReader::readVec3(const char* name, float* out) {
    if (m_list.readVec3(name, out)) {
        // One bad component clears all three, so the caller never gets a half-valid vector.
        if (!std::isfinite(out[0]) || !std::isfinite(out[1]) || !std::isfinite(out[2])) {
            reject(name, "holds a number that is not finite");
            out[0] = out[1] = out[2] = 0.0f;
        }
    } else if (present(name)) {
        reject(name, "is not three floats (type \"V3\") or its value does not read");
    }
}
