// enScenePreload: the entities' resources, the hint path, the hint file's lines and their types.
#include "engine/model/enScenePreload.h"

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/data/enFile.h"
#include "engine/model/enAnimSetCache.h"
#include "engine/model/enImageBankCache.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enResourceManager.h"
#include "engine/model/enTextureManager.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Warms the resource caches for a scene from two sources: the live entities' own references and a
// text list beside the scene file. The entity pass walks the manager's lists and asks the model
// and image-bank caches for what each entity names. The list pass derives the file path, reads the
// file whole, cuts it into lines and hands each to the line parser, which picks one cache by the
// type word. Results of the cache calls are mostly dropped, since the calls are made for the
// loading they cause. A bad line is reported and does not stop the lines after it.
constexpr size_t kLongestLine = 255;  // a line reaching this many characters ends the list

enum class HintKind { Model, Texture, ImageBank, AnimationSet };

// The comparison is exact, so the caller lower-cases the word first; on false, out is left as it
// was.
bool kindOf(const std::string& word, HintKind& out) {
    static const struct {
        const char* word;
        HintKind kind;
    } kTable[] = {{"model", HintKind::Model},         {"texture", HintKind::Texture},     {"fstexture", HintKind::Texture},
                  {"image", HintKind::ImageBank},     {"imagebank", HintKind::ImageBank}, {"animationset", HintKind::AnimationSet}};
    for (const auto& e : kTable)
        if (word == e.word) {
            out = e.kind;
            return true;
        }
    return false;
}

/// Tokens between the delimiters; empty ones dropped.
std::vector<std::string> split(const char* text, const char* delimiters) {
    std::vector<std::string> out;
    std::string token;
    for (const char* c = text; *c; ++c) {
        if (std::strchr(delimiters, *c)) {
            if (!token.empty()) out.push_back(token);
            token.clear();
        } else {
            token += *c;
        }
    }
    // The last token has no delimiter behind it to push it, so it is added here.
    if (!token.empty()) out.push_back(token);
    return out;
}

}  // namespace

bool enScenePreload::hintPathForScene(enName scene, enString& out) {
    const char* text = scene.text();
    std::string path = text ? text : "";
    // Only the separators change before the search: "levels/a.xml" gives "levels\a.hnt", and
    // "a.xml.bak" gives "a.hnt" because the tail is dropped too.
    for (char& c : path)
        if (c == '/') c = '\\';
    const size_t at = path.rfind(".xml");
    if (at == std::string::npos) return false;
    path.replace(at, std::string::npos, ".hnt");
    out = enString(path.c_str());
    return true;
}

void enScenePreload::loadHintList(enName scene) {
    enString path;
    if (!hintPathForScene(scene, path)) return;
    enFile file;
    // A scene without a list is normal, so a missing file ends the load with no message.
    if (!file.exists(path.c_str()) || !file.open(path.c_str(), false, true)) return;
    uint32_t length = 0;
    std::unique_ptr<char[]> bytes = file.readWhole(length);
    file.close();
    if (!bytes) return;
    std::string line;
    int number = 0;
    // The loop is bounded by the length, so the bytes need no terminator. Blank lines are parsed
    // as well, which keeps the numbering in step with the file.
    for (uint32_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            parseHintLine(++number, line.c_str());
            line.clear();
            continue;
        }
        if (c == '\r') continue;
        line += c;
        if (line.size() >= kLongestLine) {
            std::printf("Line %d too long in hint file - aborting HINT loading\n", number);
            parseHintLine(number + 1, line.c_str());
            return;
        }
    }
    // A last line without a newline is still pending here and would otherwise be lost.
    if (!line.empty()) parseHintLine(number + 1, line.c_str());
}

void enScenePreload::parseHintLine(int number, const char* line) {
    std::vector<std::string> tokens = split(line ? line : "", "[]");
    // A name may carry a bracketed part of its own: "texture [water][f_2]" splits into "texture ",
    // "water" and "f_2", and the last two are joined again as "water[f_2]".
    if (tokens.size() == 3) {
        tokens[1] = tokens[1] + "[" + tokens[2] + "]";
        tokens.pop_back();
    }
    if (tokens.size() != 2) {
        std::printf("Parse error at line number %d in .hnt file - no [] around resource name?\n", number);
        return;
    }
    // Only the first word before the bracket counts as the type; further words are ignored.
    const std::vector<std::string> words = split(tokens[0].c_str(), " \t");
    std::string type = words.empty() ? std::string() : words[0];
    for (char& c : type)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    HintKind kind = HintKind::Model;
    if (!kindOf(type, kind)) {
        std::printf("Parse error at line number %d in .hnt file - resource type not recognised\n", number);
        kind = HintKind::Model;  // the name is still asked of the model cache
    }
    const enResourceRef ref = enResourceRef::fromPath(tokens[1].c_str());
    switch (kind) {
    case HintKind::Model: m_resources.models().get(ref); break;
    case HintKind::Texture: m_resources.textures().getTexture(ref); break;
    case HintKind::ImageBank: m_resources.imageBanks().get(ref); break;
    case HintKind::AnimationSet: m_resources.animationSets().get(ref); break;
    }
}

void enScenePreload::preloadSceneEntities() {
    enEggManager& eggs = enEggManager::instance();
    const auto preload = [this](enEgg* e) {
        if (e->isDead()) return;
        // Only the model gets a second step, preload, and only when the cache returned one; image
        // banks are just requested, one per record.
        if (const en3d* part = e->part3d(); part && !part->model().isEmpty())
            if (enModel* model = m_resources.models().get(part->model())) model->preload();
        if (const en2d* part = e->part2d())
            for (const en2dEntry& record : part->records()) m_resources.imageBanks().get(record.resource);
    };
    // Entities still in the new list are covered as well as those in the seven tick lists.
    for (enEgg* e = eggs.newList().front(); e; e = eggs.newList().next(e)) preload(e);
    for (int32_t p = 0; p < 7; ++p)
        for (enEgg* e = eggs.tickList(p).front(); e; e = eggs.tickList(p).next(e)) preload(e);
}
