// enGameXml, enBrokerXml, enGameXmlRequest: profiles between their element tree, the broker and the file queue.
#include "engine/data/enGameXml.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/core/enPropertyCodec.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enBinaryXml.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enParticleRecordsXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"

namespace {
// Turns settings profiles into broker values and particle records, and back. On a load,
// dataArrived() parses the bytes and makeGame() sends each child of the root to its reader; broker
// values are gathered in a temporary broker before they reach the shared one. On a save,
// makeTree() collects the values that the mode selects, queueTree() turns the tree into bytes, and
// the file queue writes them on a later process(). Both directions work on the shared enBroker
// instance and the particle record table.
const enName kGame("Game");
const enName kBroker("Broker");
const enName kParticleRecords("ParticleRecords");
// printf with %s must not be given a null pointer, so a name without text prints as an empty
// string.
const char* textOf(enName n) { return n.text() ? n.text() : ""; }
}  // namespace

bool enGameXml::makeGame(const enXmlNode* tree, enName profile, bool replace) {
    if (!tree || tree->name != kGame) {
        std::printf("Error: enGameXml::makeGame: xml name mismatch\n");
        return false;
    }
    // Comes after the check of the root's name, so a tree of another kind is refused before
    // anything is reset.
    if (replace) enGame::instance().reset();
    for (const enXmlNode* c = tree->firstChildNode(); c; c = c->nextSiblingNode()) {
        if (c->name == kBroker) {
            // The values are read into a broker of their own, so a bad value halfway through
            // leaves the shared broker without any of this element's values.
            std::unique_ptr<enBroker> values(makeBroker(c, profile, true));
            if (!values) {
                std::printf("Error: enGameXml::makeGame: makeBroker failed for child:'%s' file:'%s'\n", textOf(c->name),
                            textOf(profile));
                return false;
            }
            if (replace) enBroker::instance().replaceFrom(*values);
            else enBroker::instance().mergeFrom(*values);
        } else if (c->name == kParticleRecords) {
            // A broken record keeps those before it and the profile still loads; it is named once.
            const enXmlNode* stoppedAt = nullptr;
            if (!enParticleRecordsXml::read(c, &stoppedAt))
                std::printf("enGameXml::makeGame: the particle records stop at %s file:'%s'; those before it are kept\n",
                            (stoppedAt ? stoppedAt->tagText() : std::string("<ParticleRecords>")).c_str(), textOf(profile));
        } else {
            // Unlike a broken particle record, an unknown child fails the whole profile.
            std::printf("Error: enGameXml::makeGame: unknown child type:'%s' file:'%s'\n", textOf(c->name),
                        textOf(profile));
            return false;
        }
    }
    return true;
}

enXmlNode* enGameXml::makeTree(enName profile, int32_t mode) {
    enXmlNode* broker = enBrokerXml::write(enBroker::instance(), profile, mode);
    // The root is created only after this check, so a failure leaves nothing to free.
    if (!broker) return nullptr;
    enXmlNode* root = new enXmlNode(kGame);
    root->appendChild(broker);
    // The other modes write broker values only. An empty record table gives null, and the root
    // then has no "ParticleRecords" child.
    if (mode == 4)
        if (enXmlNode* records = enParticleRecordsXml::write()) root->appendChild(records);
    return root;
}

enBroker* enGameXml::makeBroker(const enXmlNode* element, enName fileName, bool persistent) {
    if (!element || element->name != kBroker) return nullptr;
    // Held by a unique_ptr so that a failing child frees the values read so far; release() hands
    // the finished broker to the caller.
    auto values = std::make_unique<enBroker>();
    for (const enXmlNode* c = element->firstChildNode(); c; c = c->nextSiblingNode())
        if (!enBrokerXml::readValue(c, *values, persistent, fileName)) return nullptr;
    return values.release();
}

// The first parser that accepts the element decides the type and fills in the key, which the calls
// after the chain use to address the value. The group recorded here is what lets a mode 1 save
// find the values of this profile again.
bool enBrokerXml::readValue(const enXmlNode* e, enBroker& broker, bool persistent, enName group) {
    enPropertyCodec codec;
    enName key;
    bool b;
    // v is shared by the vector and matrix branches, so it has room for the largest of them, the
    // 16 floats of a matrix.
    float f, v[16];
    int32_t i;
    enName n;
    enString s;
    if (codec.parseBool(e, key, b)) broker.setBool(key, b);
    else if (codec.parseFloat(e, key, f)) broker.setFloat(key, f);
    else if (codec.parseInt(e, key, i)) broker.setInt(key, i);
    else if (codec.parseName(e, key, n)) broker.setName(key, &n);
    else if (codec.parseFileName(e, key, n)) broker.setFileName(key, &n);
    else if (codec.parseMatrix(e, key, v)) broker.setMatrix(key, v);
    else if (codec.parseString(e, key, s)) broker.setStringFrom(key, s);
    else if (enStringList* list = codec.parseStringList(e, key)) broker.setStringList(key, list);
    else if (codec.parseVec2(e, key, v)) broker.setVec2(key, v);
    else if (codec.parseVec3(e, key, v)) broker.setVec3(key, v);
    else if (codec.parseVec4(e, key, v)) broker.setVec4(key, v);
    else if (enXmlData* record = codec.parseObject(e, key)) broker.setObject(key, record);
    else return false;
    broker.setPersistent(key, persistent);
    // The two save flags count only for persistent values: with persistent false, both are stored
    // as false whatever the codec read.
    broker.setSaveWithOptions(key, persistent && codec.saveOptions);
    broker.setSavePlayerState(key, persistent && codec.savePlayerState);
    broker.setScope(key, 0);  // profile values outlive scene resets
    broker.setGroup(key, group);
    return true;
}

// A persistent integer with only the options flag set is written by modes 2 and 4 but not by mode
// 3; mode 1 adds it if its group matches the profile, and mode 5 if its key passes the saved-game
// test. Empty values are refused before the mode is looked at.
bool enBrokerXml::selects(const enBrokerValue& v, enName profile, int32_t mode) {
    if (v.isEmpty()) return false;
    const bool persistent = v.flags() & EN_BF_PERSISTENT;
    switch (mode) {
        case 1: {
            const enString group(v.group().text());
            // The comparison ignores case, so a value read from profile "Main" is also selected
            // when "MAIN" is saved.
            return persistent && group.equalsNoCase(textOf(profile));
        }
        // Modes 2 and 3 do not test persistence themselves; readValue() sets these flags only on
        // persistent values.
        case 2: return v.flags() & EN_BF_OPTIONS;
        case 3: return v.flags() & EN_BF_PLAYER_STATE;
        case 4: return persistent && v.type() != EN_BT_FILENAME;
        case 5: return persistent && enBroker::keyStartsWithSavedGame(v.key());
        // Any other mode number selects every value that is not empty.
        default: return true;
    }
}

enXmlNode* enBrokerXml::writeValue(const enBrokerValue& v) {
    enPropertyCodec codec;
    const enName key = v.key();
    enXmlNode* e = nullptr;
    switch (v.type()) {
        case EN_BT_BOOL: e = codec.makeBool(key, v.getBool()); break;
        case EN_BT_FLOAT: e = codec.makeFloat(key, v.getFloat()); break;
        case EN_BT_INT: e = codec.makeInt(key, v.getInt()); break;
        case EN_BT_MATRIX: e = codec.makeMatrix(key, v.getMatrix()); break;
        case EN_BT_STRING: e = codec.makeString(key, v.getString()->c_str()); break;
        case EN_BT_VEC4: e = codec.makeVec4(key, v.getVec4()); break;
        case EN_BT_VEC3: e = codec.makeVec3(key, v.getVec3()); break;
        case EN_BT_VEC2: e = codec.makeVec2(key, v.getVec2()); break;
        case EN_BT_NAME: e = codec.makeName(key, *v.getName()); break;
        case EN_BT_STRINGLIST: e = codec.makeStringList(key, v.getStringList()); break;
        case EN_BT_OBJECT: e = codec.makeObject(key, v.getObject()); break;
        case EN_BT_FILENAME: e = codec.makeFileName(key, *v.getFileName()); break;
        // A type without an element form gives null, which makes write() give up the whole save.
        default: return nullptr;
    }
    if (!e) return nullptr;
    // Both attributes are written even when the flag is clear, as "F".
    e->addAttribute(enPropertyCodec::ids().SO, (v.flags() & EN_BF_OPTIONS) ? "T" : "F");
    e->addAttribute(enPropertyCodec::ids().SPS, (v.flags() & EN_BF_PLAYER_STATE) ? "T" : "F");
    return e;
}

enXmlNode* enBrokerXml::write(const enBroker& broker, enName profile, int32_t mode) {
    // Owned here until release(), so the early return below also frees the element.
    auto element = std::make_unique<enXmlNode>(kBroker);
    for (size_t i = 0; i < broker.length(); ++i) {
        const enBrokerValue* v = broker.slot(i);
        // A slot may hold no value; such slots are skipped, not treated as errors.
        if (!v || !selects(*v, profile, mode)) continue;
        enXmlNode* e = writeValue(*v);
        if (!e) {
            // Writing the rest would save a profile that silently lost this setting.
            std::printf("enBrokerXml: the value %s of profile %s cannot be written\n", textOf(v->key()), textOf(profile));
            return nullptr;
        }
        element->appendChild(e);
    }
    return element.release();
}

void enGameXmlRequest::dataArrived() {
    std::unique_ptr<enXmlNode> tree;
    if (data()) {
        if (binary) tree.reset(enBinaryXml::read(data()->bytes(), data()->length()));
        else tree.reset(enXmlTextReader().parse(data()->bytes(), data()->length()));
    }
    // The tree is built by now, so the request lets go of the file's bytes before the values are
    // applied.
    setData(nullptr);
    bool ok = false;
    if (tree) ok = enGameXml::makeGame(tree.get(), profile, replace != 0);
    else std::printf("enGameXmlRequest: %s is not a settings profile that can be read\n", textOf(fileName()));
    tree.reset();
    // Set before enGame is told, so code that parameterFileLoaded() runs can already see the
    // result.
    if (outcome) outcome->state = ok ? enFileOutcome::kDone : enFileOutcome::kFailed;
    enGame& game = enGame::instance();
    // Set on failure too, and before the call below, so enGame knows which profile the result
    // belongs to.
    game.loadedFileName = profile;
    game.parameterFileLoaded(ok);
}

// Here only the outcome is told; enGame hears of a profile only through dataArrived(), once bytes
// have come in.
void enGameXmlRequest::openFailed() {
    std::printf("enGameXmlRequest: could not open the settings profile %s\n", textOf(fileName()));
    if (outcome) outcome->state = enFileOutcome::kFailed;
}

// Serves both directions: loadPass() calls it when a read fails and savePass() when safeSave()
// does.
void enGameXmlRequest::failed() {
    std::printf("enGameXmlRequest: could not read or write the settings profile %s\n", textOf(fileName()));
    if (outcome) outcome->state = enFileOutcome::kFailed;
}

void enGameXmlRequest::saved() {
    if (outcome) outcome->state = enFileOutcome::kDone;
}

namespace {
// Takes ownership of root, which may be null when makeTree() failed; null takes the same path as a
// tree that cannot be written. On false the outcome is not set, so the caller has to use the
// return value.
bool queueTree(enGameXmlRequest* request, enName path, enXmlNode* root, bool binary) {
    std::unique_ptr<enXmlNode> tree(root);
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    const bool written = tree && (binary ? enBinaryXml::write(tree.get(), bytes, length)
                                         : enXmlTextWriter::write(tree.get(), bytes, length));
    if (!written) {
        std::printf("enGameXmlRequest: %s not saved; the old file is kept\n", textOf(path));
        return false;  // the request stays in the finished list and is deleted with it
    }
    // queueSave() copies the bytes, so the local buffer may go when this function returns.
    request->queueSave(path, bytes.get(), length);
    return true;
}
}  // namespace

bool enGameXmlRequest::saveProfile(enGameXmlRequest* request, enName path, enName profile, int32_t mode, bool binary) {
    const bool ok = queueTree(request, path, enGameXml::makeTree(profile, mode), binary);
    // A request that was not queued is still in FINISHED, where its constructor put it, and is
    // deleted here along with other finished ones; a queued one is in SAVES and survives. After
    // false the caller must not touch the request.
    enFileRequestQueue::instance().deleteFinished();
    return ok;
}

bool enGameXmlRequest::saveParticleRecords(enGameXmlRequest* request, enName path) {
    // With an empty record table the root stays without children; makeGame() accepts such a file
    // and changes no values.
    enXmlNode* root = new enXmlNode(kGame);
    if (enXmlNode* records = enParticleRecordsXml::write()) root->appendChild(records);
    // Written as text, so a request that loads this file must be made with binary false.
    const bool ok = queueTree(request, path, root, false);
    enFileRequestQueue::instance().deleteFinished();
    return ok;
}
