// enBinaryXml: the property-element packing, the name table and the two-sum trailer.
#include "engine/data/enBinaryXml.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/enXmlNode.h"

namespace {

// A text's position here is its index in the stream, so "Game" as an element name is the byte 0x80
// and "M" is 0x84. Reordering, inserting or removing a text changes what existing data reads back
// as.
const char* const kTableTexts[100] = {
    "Game", "Broker", "Scene", "EggLists_Version4", "M", "V", "list", "Egg", "AI_List", "AI", "MarkerLists", "MP",
    "Use en2d", "Freezable", "Hitable", "Draw Priority", "Tick Priority", "Egg Group", "en3d Model Name", "en3dM",
    "en3d Draw 2D", "en3d Interpolated", "en3d Visible", "en3d ZBuffered", "en2d Model Name", "en2dM",
    "en2d FileType", "en2d Image Bank Index", "en2d Draw 2D", "en2d Interpolated", "en2d Visible", "en2d ZBuffered",
    "en2d 2dGlobal", "AI Name", "No", "Name", "enUIFormattedTextAI", "enUIColourChanger", "enUIScaler",
    "enUIMultiImageAI", "gaFrontendColourMultistateAI", "gaFrontendArrowAI", "gaFrontendBackgroundFaderAI",
    "gaDriver", "gaBootAICar", "aiShadowBoot", "aiTrackBoot", "aiFollowCamera", "gaBootLandscapeAI",
    "gaRaceCentreLineAI", "gaCameraManagerAI", "gaIContAIManager", "gaAiSky", "gaVehicleDescriptorXml",
    "Bonnet Cam", "Length", "Width", "Height", "WheelBase", "TrackWidthFront", "TrackWidthRear", "WheelRadiusFront",
    "WheelRadiusRear", "TotalMass", "RgyrX", "RgyrY", "RgyrZ", "UseCuboidMOI", "COGOffSetX", "COGOffsetY",
    "COGOffsetZ", "HandBrakeTorque", "BrakeTorqueFront", "BrakeTorqueRear", "HasABS", "ABSOnset",
    "AerodynamicDragCoeff", "MinAerodynamicDownForceSpeed", "MaxAerodynamicDownForceSpeed",
    "AerodynamicDownForceCoeff", "Restitution", "SlidingFriction", "Gravity", "MinSpeed", "MaxSpeed", "SteerScale",
    "MaxSteer", "SteerOffset", "DriveShaftInertia", "EngineInertia", "RevLimit", "IdleRevs", "GearRatioDiff",
    "PeakTorque", "CentreLSDBias", "FrontLSDBias", "RearLSDBias", "BrakeBias", "DriveType", "TyreEra"};

// The writer compares these as text and the reader puts the same texts back, so such a matrix
// survives the trip character for character. A row written "1 0 0 0" is equal in value but does
// not match, and its matrix is stored as sixteen floats.
const char* const kIdentityRows[4] = {"1.00 0.00 0.00 0.00", "0.00 1.00 0.00 0.00", "0.00 0.00 1.00 0.00",
                                      "0.00 0.00 0.00 1.00"};

// The first byte of a packed attribute item. The numbers are part of the stored format, so they
// must stay as they are. ITEM_NULL is not written here, and the reader treats it like an unknown
// type.
enum Item : uint8_t {
    ITEM_TEXT = 0, ITEM_NULL = 1, ITEM_N_TEXT = 2, ITEM_N_INDEX = 3, ITEM_INDEXED = 4, ITEM_TYPED = 5,
    ITEM_SPS_T = 6, ITEM_SPS_F = 7, ITEM_SO_T = 8, ITEM_SO_F = 9,
};
// The second byte of an ITEM_TYPED item, which selects both the tag and how the value is stored.
// Writer and reader calculate with these numbers: the integers 1 to 6 must stay consecutive from
// SUB_I_1, and SUB_V2, SUB_V3 and SUB_V4 must follow each other.
enum Sub : uint8_t {
    SUB_B_T = 2, SUB_B_F = 3, SUB_FL = 4, SUB_I32 = 5, SUB_I_0 = 6, SUB_I_M1 = 7, SUB_I_1 = 8, SUB_I_6 = 13,
    SUB_I8 = 14, SUB_M = 15, SUB_M_IDENTITY = 16, SUB_S = 17, SUB_S_NULL = 18, SUB_S_EMPTY = 19, SUB_V2 = 20,
    SUB_V3 = 21, SUB_V4 = 22, SUB_XF = 23, SUB_XD = 24,
};

// The names that both directions compare against, made once so that attribute names can be
// compared as enName values instead of as text. Making them also interns the tags such as "FL" and
// "XF", which the writer's lookup of a tag text depends on.
struct Names {
    enName table[enBinaryXml::kNameTableSize];
    std::unordered_map<int32_t, int> lastIndex;
    enName N{"N"}, T{"T"}, V{"V"}, SO{"SO"}, SPS{"SPS"}, R[4]{enName("R0"), enName("R1"), enName("R2"), enName("R3")};
    enName I{"I"}, FL{"FL"}, B{"B"}, V2{"V2"}, V3{"V3"}, V4{"V4"}, M{"M"}, S{"S"}, XF{"XF"}, XD{"XD"};
    enName unknown{"UnknownError"};
    Names() {
        for (int i = 0; i < enBinaryXml::kNameTableSize; ++i) {
            // Slots from 100 up hold the default name, so an index in that range reads back as a
            // default name and not as "UnknownError".
            table[i] = i < 100 ? enName(kTableTexts[i]) : enName();
            lastIndex[table[i].id] = i;  // later entries replace earlier ones: the last match wins
        }
    }
};

const Names& names() {
    // Built at the first call and deliberately not deleted, so references to it stay valid until
    // the process ends, even in destructors of static objects.
    static const Names* n = new Names();
    return *n;
}

// Gives callers a text they can hand to strlen or to the node without testing for null.
const char* textOf(enName n) {
    const char* t = n.text();
    return t ? t : "";
}

// Whole-text number parsing: a text that only starts with a number is kept as text instead.
bool parseFloats(const char* text, float* out, int count) {
    // strtof skips white space before a number, which is what separates the values. With count 2,
    // "1.5 2" succeeds and gives 1.5 and 2, "1.5" fails at the second number, and "1 2 3" fails
    // because the "3" is left over. After a failure, out may be partly filled.
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        errno = 0;
        const float v = std::strtof(p, &end);
        if (end == p) return false;
        out[i] = v;
        p = end;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

// Accepts the text only if the number reaches its very end and fits 32 bits: "12" passes, while
// "12 ", "1.5", an empty text and 2147483648 are refused. In those cases the caller keeps the
// attribute as plain text.
bool parseInt(const char* text, int32_t& out) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

// Packs a tree into out, depth first: three header bytes, the name if it is not in the table, the
// attribute items, then the child elements. A failure leaves partial bytes in out, so the result
// counts only when element() returns true.
class Writer {
public:
    std::vector<unsigned char> out;

    // Writes the node and its subtree. The limits are tested before the node's first byte because
    // the counts and lengths have to fit the bit fields of the header.
    bool element(const enXmlNode* node, int depth) {
        const Names& k = names();
        const char* elementName = textOf(node->name);
        if (depth > enBinaryXml::kMaxDepth)
            return fail(elementName, nullptr, "nests deeper than 256 levels");
        int children = 0;
        // Comments are left out of the count just as the loop at the end leaves them out of the
        // output. The two tests must agree, or the reader would expect a different number of
        // children than follow.
        for (const enXmlNode* c = node->firstChildNode(); c; c = c->nextSiblingNode())
            if (c->kind == enXmlNode::ELEMENT) ++children;
        if (children > enBinaryXml::kMaxChildren) return fail(elementName, nullptr, "has more than 1023 children");
        // This is the number of attributes on the node, not of packed items. The reader counts the
        // same way, so a "T" and "V" pair packed into one item still counts as two.
        const int attributes = node->attributeCount();
        if (attributes > enBinaryXml::kMaxAttributes) return fail(elementName, nullptr, "has more than 63 attributes");
        const int index = enBinaryXml::tableIndex(node->name);
        const size_t nameLength = std::strlen(elementName);
        if (index < 0 && nameLength > size_t(enBinaryXml::kMaxTextLength))
            return fail(elementName, nullptr, "has a name longer than 127 bytes");
        // The top bit tells the two forms apart: set, the low seven bits are a table index; clear,
        // they are the length of a name that follows the header. This is why a literal name may
        // have at most 127 bytes.
        out.push_back(index >= 0 ? uint8_t(0x80 | index) : uint8_t(nameLength));
        // The child count has ten bits, its upper two stored above the six bits of the attribute
        // count. With 5 attributes and 300 children this byte is 5 | (1 << 6) = 0x45 and the next
        // one is 300 & 0xff = 0x2c.
        out.push_back(uint8_t(attributes | ((children >> 8) << 6)));
        out.push_back(uint8_t(children & 0xff));
        if (index < 0) out.insert(out.end(), elementName, elementName + nameLength);

        const auto& a = node->attributes;
        for (size_t i = 0; i < a.size(); ++i) {
            const enName name = a[i].name;
            const char* value = a[i].text.c_str();
            if (name == k.N) {
                // A value that is itself a table text takes two bytes in all, the item type and
                // the index.
                const int vi = valueIndex(value);
                if (vi >= 0) {
                    out.push_back(ITEM_N_INDEX);
                    out.push_back(uint8_t(vi));
                } else {
                    out.push_back(ITEM_N_TEXT);
                    if (!text(value, elementName, "N")) return false;
                }
            } else if (name == k.T && typed(a, i, elementName)) {
                // typed() also returns true when it gave up on a text that is too long, so its
                // success has to be checked against failed before going on.
                if (failed) return false;
            } else if (name == k.SO) {
                // Only the first letter is kept: "True" and "t" read back as "T", and any other
                // value, even an empty one, as "F".
                out.push_back((value[0] == 'T' || value[0] == 't') ? ITEM_SO_T : ITEM_SO_F);
            } else if (name == k.SPS) {
                out.push_back((value[0] == 'T' || value[0] == 't') ? ITEM_SPS_T : ITEM_SPS_F);
            } else if (!plain(name, value, elementName)) {
                return false;
            }
        }
        for (const enXmlNode* c = node->firstChildNode(); c; c = c->nextSiblingNode())
            if (c->kind == enXmlNode::ELEMENT && !element(c, depth + 1)) return false;
        return true;
    }

private:
    bool failed = false;

    static int valueIndex(const char* value) {
        // Only texts that are already names can match; looking them up must not intern new ones.
        const enNameTable::Entry* e = enNamePool::instance().table(0).find(value);
        // A text may be interned without being in the table; tableIndex() answers -1 for it as
        // well, and the value is then written out as text.
        return e ? enBinaryXml::tableIndex(enName::fromId(e->id)) : -1;
    }

    // Records and reports the failure and returns false, so that callers can leave with it in one
    // statement. A null attribute means that the element itself is at fault.
    bool fail(const char* element, const char* attribute, const char* why) {
        failed = true;
        if (attribute)
            std::printf("enBinaryXml: element <%s>, attribute <%s>: %s\n", element, attribute, why);
        else
            std::printf("enBinaryXml: element <%s> %s\n", element, why);
        return false;
    }

    // Writes a length byte and the bytes without a terminator. The limit is 127 because the reader
    // takes the length byte as signed and refuses negative ones.
    bool text(const char* t, const char* element, const char* attribute) {
        const size_t n = std::strlen(t);
        if (n > size_t(enBinaryXml::kMaxTextLength)) return fail(element, attribute, "text longer than 127 bytes");
        out.push_back(uint8_t(n));
        out.insert(out.end(), t, t + n);
        return true;
    }

    // Any attribute as its name (from the table or as text) and value text: reads back unchanged.
    bool plain(enName name, const char* value, const char* element) {
        const char* attributeName = textOf(name);
        const size_t valueLength = std::strlen(value);
        if (valueLength > size_t(enBinaryXml::kMaxTextLength))
            return fail(element, attributeName, "value longer than 127 bytes");
        const int index = enBinaryXml::tableIndex(name);
        // The value length comes before the index, and the value last. For example, V="x" becomes
        // 4, 1, 5, 'x', since "V" is entry 5 of the table.
        if (index >= 0) {
            out.push_back(ITEM_INDEXED);
            out.push_back(uint8_t(valueLength));
            out.push_back(uint8_t(index));
            out.insert(out.end(), value, value + valueLength);
            return true;
        }
        const size_t nameLength = std::strlen(attributeName);
        if (nameLength > size_t(enBinaryXml::kMaxTextLength))
            return fail(element, attributeName, "name longer than 127 bytes");
        // Both lengths come first, then the value, then the name, in the order the reader fetches
        // them. T="Q", which has no packed form, becomes 0, 1, 1, 'Q', 'T'.
        out.push_back(ITEM_TEXT);
        out.push_back(uint8_t(valueLength));
        out.push_back(uint8_t(nameLength));
        out.insert(out.end(), value, value + valueLength);
        out.insert(out.end(), attributeName, attributeName + nameLength);
        return true;
    }

    // Copies the float in the machine's own byte order, and the reader copies it back the same
    // way. The trailer, by contrast, is put together byte by byte in a fixed order.
    void putFloat(float f) {
        unsigned char b[4];
        std::memcpy(b, &f, 4);
        out.insert(out.end(), b, b + 4);
    }

    // "T" of a known tag with the value attribute right after it: one packed item, advancing i past
    // the attributes it stands for. False (nothing written) when the pair does not pack, so that the
    // attributes go out as plain ones and read back as written (other tags, lone "V", short values).
    bool typed(const std::vector<enXmlNode::Attribute>& a, size_t& i, const char* element) {
        const Names& k = names();
        // Looks the tag up without interning it. The known tags were interned when names() was
        // built, so a text that is not found cannot be one of them.
        const enNameTable::Entry* entry = enNamePool::instance().table(0).find(a[i].text.c_str());
        if (!entry) return false;
        const enName tag = enName::fromId(entry->id);
        if (tag == k.M) {
            // The four rows must follow directly, at i + 1 to i + 4. With "T" at 0 this takes at
            // least five attributes.
            if (i + 4 >= a.size()) return false;
            float m[16];
            bool identity = true;
            for (int r = 0; r < 4; ++r) {
                const auto& row = a[i + 1 + r];
                // Row r fills m[4 * r] to m[4 * r + 3]. Nothing has been added to out yet, so a
                // misnamed row or one that is not four numbers can simply return false.
                if (!(row.name == k.R[r]) || !parseFloats(row.text.c_str(), m + 4 * r, 4)) return false;
                identity = identity && std::strcmp(row.text.c_str(), kIdentityRows[r]) == 0;
            }
            out.push_back(ITEM_TYPED);
            out.push_back(identity ? SUB_M_IDENTITY : SUB_M);
            if (!identity)
                for (float f : m) putFloat(f);
            // Skips the four rows; the caller's loop then steps past the "T" itself.
            i += 4;
            return true;
        }
        if (i + 1 >= a.size() || !(a[i + 1].name == k.V)) return false;
        const char* v = a[i + 1].text.c_str();
        // From here on bytes are written before the value is known to pack, so the refusals below
        // cut out back to this length.
        const size_t start = out.size();
        out.push_back(ITEM_TYPED);
        if (tag == k.B) {
            out.push_back((v[0] == 'T' || v[0] == 't') ? SUB_B_T : SUB_B_F);
        } else if (tag == k.FL) {
            float f;
            if (!parseFloats(v, &f, 1)) return undo(start);
            out.push_back(SUB_FL);
            putFloat(f);
        } else if (tag == k.I) {
            int32_t n;
            if (!parseInt(v, n)) return undo(start);
            // Frequent small values need no bytes beyond the sub-type: 0 and -1 have their own,
            // and 1 to 6 map to 8 to 13, so 4 gives 8 + 4 - 1 = 11.
            if (n == 0) out.push_back(SUB_I_0);
            else if (n == -1) out.push_back(SUB_I_M1);
            else if (n >= 1 && n <= 6) out.push_back(uint8_t(SUB_I_1 + n - 1));
            else if (n >= 0 && n <= 255) {
                // Reached for 7 to 255, stored as one unsigned byte: 200 becomes the sub-type and
                // 0xc8.
                out.push_back(SUB_I8);
                out.push_back(uint8_t(n));
            } else {
                // What remains is below -1 or above 255, for example -2 or 256, and takes four
                // bytes in the machine's order.
                out.push_back(SUB_I32);
                unsigned char b[4];
                std::memcpy(b, &n, 4);
                out.insert(out.end(), b, b + 4);
            }
        } else if (tag == k.S) {
            // The comparison is exact, so "null" is stored as an ordinary text. An empty value
            // gets its own sub-type and needs no length byte.
            if (std::strcmp(v, "Null") == 0) out.push_back(SUB_S_NULL);
            else if (!*v) out.push_back(SUB_S_EMPTY);
            else {
                out.push_back(SUB_S);
                // Returning false would send the "T" on to plain() behind a half-written item.
                // True makes element() reach its test of failed and stop.
                if (!text(v, element, "V")) return true;  // failed is set
            }
        } else if (tag == k.V2 || tag == k.V3 || tag == k.V4) {
            const int count = tag == k.V2 ? 2 : tag == k.V3 ? 3 : 4;
            float f[4];
            if (!parseFloats(v, f, count)) return undo(start);
            // The sub-type follows from the number of floats: 2, 3 and 4 give 20, 21 and 22. The
            // reader turns this around to know how many to fetch.
            out.push_back(uint8_t(SUB_V2 + count - 2));
            for (int j = 0; j < count; ++j) putFloat(f[j]);
        } else if (tag == k.XF || tag == k.XD) {
            out.push_back(tag == k.XF ? SUB_XF : SUB_XD);
            if (!text(v, element, "V")) return true;
        } else {
            // The tag is an interned name but has no packed form. Undoing removes the item byte
            // already written, and both attributes go out as plain ones.
            return undo(start);
        }
        i += 1;
        return true;
    }

    // Restores out to the length it had before the item and returns false, which tells element()
    // to write the attribute plainly.
    bool undo(size_t start) {
        out.resize(start);
        return false;
    }
};

// Rebuilds the tree from the packed bytes. One cursor, m_p, moves through the nested calls, so
// each step must consume exactly what the writer put there. The bytes are not owned and must stay
// in place while reading.
class Reader {
public:
    Reader(const unsigned char* p, size_t n) : m_p(p), m_end(p + n) {}

    // Returns a new node that the caller owns, or null when the data ends early, a length is
    // invalid or the nesting is too deep. The depth limit also bounds the recursion on damaged
    // data.
    enXmlNode* element(int depth) {
        if (depth > enBinaryXml::kMaxDepth || left() < 3) return nullptr;
        const uint8_t nameByte = m_p[0], b1 = m_p[1], b2 = m_p[2];
        m_p += 3;
        const int attributes = b1 & 0x3f;
        // Puts the ten-bit count together again: 0x45 and 0x2c give (1 << 8) | 44 = 300 children,
        // with 5 attributes in the low six bits.
        const int children = ((b1 >> 6) << 8) | b2;
        enName name;
        if (nameByte & 0x80) {
            name = tableOrUnknown(nameByte & 0x7f);
        } else {
            std::string t;
            if (!bytes(nameByte & 0x7f, t)) return nullptr;
            name = enName(t.c_str());
        }
        // Each child takes at least its three header bytes.
        if (size_t(children) * 3 > left()) return nullptr;
        auto* node = new enXmlNode(name);
        if (!attributesOf(node, attributes)) {
            delete node;
            return nullptr;
        }
        for (int c = 0; c < children; ++c) {
            // The child starts where the previous one ended. If it fails, the partly built parent
            // is deleted, and this repeats up to the root, so the caller gets a whole tree or
            // null.
            enXmlNode* child = element(depth + 1);
            if (!child) {
                delete node;
                return nullptr;
            }
            node->appendChild(child);
        }
        return node;
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;

    size_t left() const { return size_t(m_end - m_p); }

    // Takes any byte value as an index, since the attribute items do not mask theirs. One past the
    // table becomes the name "UnknownError" and reading goes on.
    static enName tableOrUnknown(int index) {
        return index < enBinaryXml::kNameTableSize ? enBinaryXml::tableName(index) : names().unknown;
    }

    bool byte(uint8_t& b) {
        if (left() < 1) return false;
        b = *m_p++;
        return true;
    }
    // A length byte is signed: a negative one cannot be read.
    bool length(int& n) {
        uint8_t b;
        if (!byte(b)) return false;
        n = int(int8_t(b));
        return n >= 0;
    }
    bool bytes(int n, std::string& t) {
        // The length is tested against the bytes left before anything is copied, and the cursor
        // moves only on success.
        if (n < 0 || size_t(n) > left()) return false;
        t.assign(reinterpret_cast<const char*>(m_p), size_t(n));
        m_p += n;
        return true;
    }
    bool lengthText(std::string& t) {
        int n;
        return length(n) && bytes(n, t);
    }
    bool floats(float* f, int count) {
        // The size is checked for the whole group first, so a short rest gives no partial values.
        if (size_t(count) * 4 > left()) return false;
        std::memcpy(f, m_p, size_t(count) * 4);
        m_p += count * 4;
        return true;
    }

    static void add(enXmlNode* node, enName name, const char* text) { node->addAttribute(name, text); }

    bool attributesOf(enXmlNode* node, int count) {
        const Names& k = names();
        // Large enough for four floats printed with "%f": the longest takes 47 characters (sign,
        // 39 digits, point, 6 decimals), so four with three blanks and the terminator need 192.
        char buffer[200];
        std::string t, u;
        // Counts the attributes on the node, not the items read: a typed pair adds two and a
        // matrix five. An item can therefore carry the node past count, which also ends the loop.
        // Each pass consumes at least one byte, so damaged data runs out at the latest at the end.
        while (node->attributeCount() < count) {
            uint8_t type;
            if (!byte(type)) return false;
            switch (type) {
                case ITEM_TEXT: {
                    int vn, nn;
                    if (!length(vn) || !length(nn) || !bytes(vn, t) || !bytes(nn, u)) return false;
                    add(node, enName(u.c_str()), t.c_str());
                    break;
                }
                case ITEM_N_TEXT:
                    if (!lengthText(t)) return false;
                    add(node, k.N, t.c_str());
                    break;
                case ITEM_N_INDEX: {
                    uint8_t index;
                    if (!byte(index)) return false;
                    add(node, k.N, textOf(tableOrUnknown(index)));
                    break;
                }
                case ITEM_INDEXED: {
                    int vn;
                    uint8_t index;
                    if (!length(vn) || !byte(index) || !bytes(vn, t)) return false;
                    add(node, tableOrUnknown(index), t.c_str());
                    break;
                }
                case ITEM_TYPED:
                    if (!typed(node, buffer, sizeof buffer, t)) return false;
                    break;
                case ITEM_SPS_T: add(node, k.SPS, "T"); break;
                case ITEM_SPS_F: add(node, k.SPS, "F"); break;
                case ITEM_SO_T: add(node, k.SO, "T"); break;
                case ITEM_SO_F: add(node, k.SO, "F"); break;
                default: add(node, enName(), ""); break;  // 1 and every byte above 9
            }
        }
        return true;
    }

    // Expands one packed item into the attributes it stands for, "T" first and the value after it,
    // the order the writer needs to pack them again. The buffer and t are the caller's scratch
    // space.
    bool typed(enXmlNode* node, char* buffer, size_t size, std::string& t) {
        const Names& k = names();
        uint8_t sub;
        if (!byte(sub)) return false;
        float f[16];
        switch (sub) {
            case SUB_B_T:
            case SUB_B_F:
                add(node, k.T, "B");
                add(node, k.V, sub == SUB_B_T ? "T" : "F");
                return true;
            case SUB_FL:
                if (!floats(f, 1)) return false;
                // The text is made anew from the number, so its spelling can change: "1.5" reads
                // back as "1.500000".
                std::snprintf(buffer, size, "%f", double(f[0]));
                add(node, k.T, "FL");
                add(node, k.V, buffer);
                return true;
            case SUB_I32: {
                int32_t n;
                if (left() < 4) return false;
                std::memcpy(&n, m_p, 4);
                m_p += 4;
                std::snprintf(buffer, size, "%d", n);
                add(node, k.T, "I");
                add(node, k.V, buffer);
                return true;
            }
            case SUB_I8: {
                uint8_t n;
                if (!byte(n)) return false;
                std::snprintf(buffer, size, "%d", int(n));
                add(node, k.T, "I");
                add(node, k.V, buffer);
                return true;
            }
            case SUB_M:
            case SUB_M_IDENTITY:
                // The identity form has no floats behind it; reading some would eat into the next
                // item.
                if (sub == SUB_M && !floats(f, 16)) return false;
                add(node, k.T, "M");
                for (int r = 0; r < 4; ++r) {
                    if (sub == SUB_M_IDENTITY) {
                        add(node, k.R[r], kIdentityRows[r]);
                    } else {
                        std::snprintf(buffer, size, "%.5f %.5f %.5f %.5f", double(f[4 * r]), double(f[4 * r + 1]),
                                      double(f[4 * r + 2]), double(f[4 * r + 3]));
                        add(node, k.R[r], buffer);
                    }
                }
                return true;
            case SUB_S:
            case SUB_XF:
            case SUB_XD:
                if (!lengthText(t)) return false;
                add(node, k.T, sub == SUB_S ? "S" : sub == SUB_XF ? "XF" : "XD");
                add(node, k.V, t.c_str());
                return true;
            case SUB_S_NULL:
            case SUB_S_EMPTY:
                add(node, k.T, "S");
                add(node, k.V, sub == SUB_S_NULL ? "Null" : "");
                return true;
            case SUB_V2:
            case SUB_V3:
            case SUB_V4: {
                // Turns the sub-type back into a count: 22 - 20 + 2 = 4 floats for "V4".
                const int count = sub - SUB_V2 + 2;
                if (!floats(f, count)) return false;
                if (count == 2) std::snprintf(buffer, size, "%f %f", double(f[0]), double(f[1]));
                else if (count == 3) std::snprintf(buffer, size, "%f %f %f", double(f[0]), double(f[1]), double(f[2]));
                else
                    std::snprintf(buffer, size, "%f %f %f %f", double(f[0]), double(f[1]), double(f[2]), double(f[3]));
                add(node, k.T, count == 2 ? "V2" : count == 3 ? "V3" : "V4");
                add(node, k.V, buffer);
                return true;
            }
            default:
                if (sub >= SUB_I_0 && sub <= SUB_I_6) {
                    // Must stay in the order of the sub-types 6 to 13: sub-type 7 picks entry 1,
                    // "-1", and 13 picks entry 7, "6".
                    static const char* const small[] = {"0", "-1", "1", "2", "3", "4", "5", "6"};
                    add(node, k.T, "I");
                    add(node, k.V, small[sub - SUB_I_0]);
                    return true;
                }
                add(node, k.T, "");  // a sub-type outside the table: an empty tag and nothing more
                return true;
        }
    }
};

// Adds up the bytes as signed values, and their squares, both wrapping at 32 bits. The bytes 0x02
// and 0xff count as 2 and -1 and give a sum of 1 and squares of 5. Reading them as unsigned would
// no longer match stored trailers.
void sums(const unsigned char* p, size_t n, uint32_t& sum, uint32_t& squares) {
    sum = 0;
    squares = 0;
    for (size_t i = 0; i < n; ++i) {
        const int32_t v = int8_t(p[i]);
        sum += uint32_t(v);
        squares += uint32_t(v * v);
    }
}

}  // namespace

enName enBinaryXml::tableName(int index) {
    if (index < 0 || index >= kNameTableSize) return enName();
    return names().table[index];
}

// Finds a name by its id, or gives -1 when it is not in the table, which makes the writer spell
// the name out.
int enBinaryXml::tableIndex(enName name) {
    const auto& m = names().lastIndex;
    auto it = m.find(name.id);
    return it == m.end() ? -1 : it->second;
}

bool enBinaryXml::write(const enXmlNode* root, std::unique_ptr<char[]>& buffer, size_t& length) {
    // Both results are cleared first, so after any failure the caller holds a null buffer and
    // length 0 and not an earlier result.
    buffer.reset();
    length = 0;
    if (!root) return false;
    if (root->kind != enXmlNode::ELEMENT) {
        std::printf("enBinaryXml: the root is a comment\n");
        return false;
    }
    Writer w;
    w.out.reserve(32768);
    if (!w.element(root, 1)) return false;
    const size_t n = w.out.size();
    // The extra room is for the trailer, which checksum() writes directly behind the n packed
    // bytes.
    buffer = std::make_unique<char[]>(n + kTrailerSize);
    std::memcpy(buffer.get(), w.out.data(), n);
    length = checksum(buffer.get(), n);
    return true;
}

enXmlNode* enBinaryXml::read(const void* data, size_t length) {
    // The test must come first: it also ensures that length is at least kTrailerSize, so the
    // subtraction below cannot wrap around.
    if (!data || !verify(data, length)) return nullptr;
    Reader r(static_cast<const unsigned char*>(data), length - kTrailerSize);
    return r.element(1);
}

// Writes the sums behind the data, so the buffer must have kTrailerSize more bytes than length.
// The result is the length including them.
size_t enBinaryXml::checksum(void* data, size_t length) {
    auto* p = static_cast<unsigned char*>(data);
    uint32_t sum, squares;
    sums(p, length, sum, squares);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first on any machine: a sum of 0x01020304 is stored as 04 03 02 01, and
        // verify() puts it together the same way.
        p[length + size_t(i)] = uint8_t(sum >> (8 * i));
        p[length + 4 + size_t(i)] = uint8_t(squares >> (8 * i));
    }
    return length + kTrailerSize;
}

bool enBinaryXml::verify(const void* data, size_t length) {
    if (!data || length < kTrailerSize) return false;
    const auto* p = static_cast<const unsigned char*>(data);
    // May be zero: a trailer alone passes if its sums are zero, and read() then gives null because
    // the root's three header bytes are not there.
    const size_t n = length - kTrailerSize;
    uint32_t sum, squares;
    sums(p, n, sum, squares);
    uint32_t storedSum = 0, storedSquares = 0;
    for (int i = 0; i < 4; ++i) {
        storedSum |= uint32_t(p[n + size_t(i)]) << (8 * i);
        storedSquares |= uint32_t(p[n + 4 + size_t(i)]) << (8 * i);
    }
    return sum == storedSum && squares == storedSquares;
}
