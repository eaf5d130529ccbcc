// enXmlTextWriter: checks the tree against the reader's limits, then prints it into a grow buffer.
#include "engine/data/enXmlTextWriter.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/enGrowBuffer.h"
#include "engine/core/enTextSink.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enXmlTextReader.h"

namespace {

// Writes an element tree as text in two passes over the same nodes. checkElement walks the tree
// first and stops at the first name, value, comment or depth that enXmlTextReader would refuse,
// printing why. writeNode then recurses through the tree and prints to the process's current text
// sink, whose indent and line state are shared by all levels. write joins the two: it checks,
// points the sink at a local grow buffer, prints, puts the sink back and copies the bytes out.
const char* nameText(enName name) {
    const char* t = name.text();
    return t ? t : "";
}

// Why the reader would not read the name back, or null.
const char* nameProblem(const char* text) {
    // The empty case must come first, because the later test reads text[0] as a real character. A
    // name of 99 characters passes and one of 100 fails, as in readName.
    const size_t n = std::strlen(text);
    if (n == 0) return "empty name";
    if (n > size_t(enXmlTextReader::kMaxNameLength)) return "name longer than 99 characters";
    if (!enXmlTextReader::isNameStart(text[0])) return "name does not begin with a letter or _";
    for (size_t i = 1; i < n; ++i)
        if (!enXmlTextReader::isNameChar(text[i])) return "name holds a character other than letters, digits and _";
    return nullptr;
}

const char* valueProblem(const char* text) {
    // Exactly 100 characters still fit: the reader's scratch array holds 101, the last for the
    // NUL.
    if (std::strlen(text) > size_t(enXmlTextReader::kMaxValueLength)) return "value longer than 100 characters";
    // Values carry no escapes in either direction, so a quote inside one would end it early.
    if (std::strchr(text, '"')) return "value holds a double quote";
    return nullptr;
}

// The reader closes a comment at the first "-->", so that sequence inside an attribute's text
// would leave the remainder to be read as markup.
bool commentProblem(const enXmlNode* comment) {
    for (const enXmlNode::Attribute& a : comment->attributes)
        if (std::strstr(a.text.c_str(), "-->")) return true;
    return false;
}

// Depth counts from 1 at the root, as in readElement, so level 256 passes and 257 is refused.
// Testing it before descending also bounds this recursion.
bool checkElement(const enXmlNode* node, int depth) {
    const char* elementName = nameText(node->name);
    if (depth > enXmlTextReader::kMaxDepth) {
        std::printf("enXmlTextWriter: element <%s> nests deeper than %d levels\n", elementName, enXmlTextReader::kMaxDepth);
        return false;
    }
    if (const char* why = nameProblem(elementName)) {
        std::printf("enXmlTextWriter: element <%s>: %s\n", elementName, why);
        return false;
    }
    for (const enXmlNode::Attribute& a : node->attributes) {
        const char* attributeName = nameText(a.name);
        const char* why = nameProblem(attributeName);
        if (!why) why = valueProblem(a.text.c_str());
        if (why) {
            std::printf("enXmlTextWriter: element <%s>, attribute <%s>: %s\n", elementName, attributeName, why);
            return false;
        }
    }
    for (const enXmlNode* child = node->firstChildNode(); child; child = child->nextSiblingNode()) {
        if (child->kind == enXmlNode::ELEMENT) {
            if (!checkElement(child, depth + 1)) return false;
            continue;
        }
        // The reader skips comments only right before an element: a plain comment may chain to the
        // next comment it touches, a chunk comment ends its line and must be followed by an element.
        const enXmlNode* next = child->nextSiblingNode();
        // A comment that comes last always fails, since the reader expects an element after it,
        // not "</". For a chunk comment followed by a plain one, the line feed between them stops
        // the reader's comment loop, so that pair is refused too.
        const bool followedWell = next && (next->kind == enXmlNode::ELEMENT ||
                                           (child->kind == enXmlNode::COMMENT && next->kind != enXmlNode::ELEMENT));
        if (!followedWell || commentProblem(child)) {
            std::printf("enXmlTextWriter: element <%s>: a comment that the reader would refuse\n", elementName);
            return false;
        }
    }
    return true;
}

void writeAttributesText(const enXmlNode* node) {
    // Only the texts are printed, without names or separators. Passing them through "%s" keeps a
    // percent sign in a text from acting as a format.
    for (const enXmlNode::Attribute& a : node->attributes) textSinkPrintf("%s", a.text.c_str());
}

}  // namespace

bool enXmlTextWriter::check(const enXmlNode* root) {
    if (!root) return false;
    if (root->kind != enXmlNode::ELEMENT) {
        std::printf("enXmlTextWriter: the root is a comment\n");
        return false;
    }
    return checkElement(root, 1);
}

void enXmlTextWriter::writeNode(const enXmlNode* node) {
    if (!node) return;
    enTextSinkState& st = textSinkState();
    if (node->kind == enXmlNode::COMMENT) {
        textSinkPrintf("<!-- ");
        writeAttributesText(node);
        textSinkPrintf(" -->");
        return;
    }
    if (node->kind == enXmlNode::CHUNK_COMMENT) {
        textSinkPrintf("<!-- Chunk\n");
        ++st.indent;
        writeAttributesText(node);
        --st.indent;
        textSinkPrintf(" -->\n");
        return;
    }
    // The markup gathers in line and is flushed before each value, then restarts with the closing
    // quote. An element a with x=1 and y=2 goes out as <a x=", 1, " y=", 2 and "/>.
    std::string line = "<";
    line += nameText(node->name);
    for (const enXmlNode::Attribute& a : node->attributes) {
        line += ' ';
        line += nameText(a.name);
        line += "=\"";
        textSinkWrite(line.c_str());
        textSinkWriteRaw(a.text.c_str());  // the reader keeps a value's line feeds: so does the writer
        line.assign(1, '"');
    }
    if (!node->firstChild()) {
        line += "/>\n";
        textSinkWrite(line.c_str());
        return;
    }
    line += ">\n";
    textSinkWrite(line.c_str());
    ++st.indent;
    for (const enXmlNode* child = node->firstChildNode(); child; child = child->nextSiblingNode()) writeNode(child);
    // Lowered before the closing tag, so that the tag lines up with its opening one.
    --st.indent;
    textSinkPrintf("</%s>\n", nameText(node->name));
}

bool enXmlTextWriter::write(const enXmlNode* root, std::unique_ptr<char[]>& buffer, size_t& length) {
    buffer.reset();
    length = 0;
    if (!check(root)) return false;
    enGrowBuffer grow(8192);
    enTextSink* previous = textSink();
    enTextSinkState& st = textSinkState();
    const enTextSinkState saved = st;
    // The sink now points at a local object, so the previous one must be back in place before this
    // function returns.
    setTextSink(&grow);
    st.indent = 0;
    st.atLineStart = true;
    st.crlf = true;
    writeNode(root);
    setTextSink(previous);
    st.indent = 0;
    st.atLineStart = true;
    st.crlf = saved.crlf;
    length = size_t(grow.size());
    // At least one byte is allocated, so success gives a non-null buffer even at length 0.
    buffer = std::make_unique<char[]>(length ? length : 1);
    if (length) std::memcpy(buffer.get(), grow.data(), length);
    return true;
}
