// mdlGenSpelling: the spellings by name id, filled as the generators name their entities.
#include "tools/modelgen/mdlGenSpelling.h"

#include <string>
#include <unordered_map>

#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"

namespace {
std::unordered_map<int32_t, std::string>& spellings() {
    static auto* byId = new std::unordered_map<int32_t, std::string>();
    return *byId;
}
}  // namespace

enName mdlSpelledName(const char* text) {
    const enName name(text);
    if (text) spellings().emplace(name.id, text);
    return name;
}

mdlSpellingScope::mdlSpellingScope() { spellings().clear(); }
mdlSpellingScope::~mdlSpellingScope() { spellings().clear(); }

enXmlNode* mdlSpelledEggList(enName listName, const enEggDescriptorList& eggs) {
    enXmlNode* list = enEggListXml::writeList(listName, eggs);
    if (!list) return nullptr;
    static const enName kName("Name");
    size_t i = 0;
    // The writer makes one child per descriptor, in the list's order.
    for (enXmlNode* egg = list->firstChildNode(); egg && i < eggs.size(); egg = egg->nextSiblingNode(), ++i) {
        const auto spelling = spellings().find(eggs[i]->name.id);
        if (spelling == spellings().end()) continue;
        for (enXmlNode::Attribute& a : egg->attributes)
            if (a.name == kName) a.text.assign(spelling->second.c_str());
    }
    return list;
}
