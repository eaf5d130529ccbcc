// gaAdEngine: the local engine reads its list line by line, so one bad line costs only that advert.
#include "game/frontend/ads/gaAdEngine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/enXmlNode.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/model/enImage.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureObject.h"
#include "engine/model/enTextureStreamFormat.h"
#include "engine/model/enTextureStreamReader.h"

namespace {
// Supplies adverts from a text list on disk. initialise checks the version, makes the cache folder
// and hands the list's text to readList, which fills m_entries; createSlot later looks a slot up
// there and decodes its image stream into a gaAdSlot that the caller owns. m_folder, set by
// initialise, is the prefix of the list's path and of the image paths, so initialise has to run
// before createSlot. Failures come back as false or null.
const char* const kTexturePrefix = "$dfengine$\\";

// A line feed is not among them because readList has already split there; the carriage return is,
// so lists with CRLF line ends read the same.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool startsWith(const char* begin, const char* end, const char* text) {
    const size_t n = std::strlen(text);
    // The length is compared first because the line has no terminating null, and memcmp would
    // otherwise read past its end.
    return size_t(end - begin) >= n && std::memcmp(begin, text, n) == 0;
}
}  // namespace

gaAdSlot::gaAdSlot() : transform(enMatrix44::identity()) {}
gaAdSlot::~gaAdSlot() = default;

// A variable that is set but empty counts as unset. An empty result makes
// gaLocalAdEngine::initialise fail.
std::string gaAdCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return std::string(cache) + "/Sornfury";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/Sornfury";
    return std::string();
}

bool gaLocalAdEngine::initialise(uint32_t version, const std::string& cacheFolder, const char* adsFolder) {
    if (version != kVersion) {
        std::printf("gaLocalAdEngine: version %08X is not %08X\n", version, kVersion);
        return false;
    }
    std::error_code error;
    // create_directories also returns false when the folder already exists, so the comma
    // expression drops its result and lets the error code alone decide.
    if (cacheFolder.empty() || (std::filesystem::create_directories(cacheFolder, error), error)) {
        std::printf("gaLocalAdEngine: cannot make the cache folder \"%s\"\n", cacheFolder.c_str());
        return false;
    }
    m_folder = adsFolder ? adsFolder : "";
    // The names are appended directly, so "x" must become "x\" to give "x\ads". An empty folder
    // stays empty, or the name would begin with a backslash.
    if (!m_folder.empty() && m_folder.back() != '\\') m_folder += '\\';
    const enString path = enPathManager::instance().resolveGraphics((m_folder + "ads").c_str(), "xml");
    enFile file;
    if (!file.open(path.c_str(), false, true)) {
        std::printf("gaLocalAdEngine: no advert list %s\n", path.c_str());
        return false;
    }
    uint32_t length = 0;
    std::unique_ptr<char[]> text = file.readWhole(length);
    file.close();
    if (!text) {
        std::printf("gaLocalAdEngine: cannot read %s\n", path.c_str());
        return false;
    }
    return readList(text.get(), length, path.c_str());
}

bool gaLocalAdEngine::readList(const char* text, size_t length, const char* path) {
    m_entries.clear();
    const enName ad("Ad"), slotKey("Slot"), imageKey("Image"), targetKey("Target");
    const char* cursor = text;
    const char* const end = text + length;
    for (int line = 1; cursor < end; ++line) {
        const char* lineEnd = static_cast<const char*>(std::memchr(cursor, '\n', size_t(end - cursor)));
        if (!lineEnd) lineEnd = end;
        const char* b = cursor;
        const char* e = lineEnd;
        // Steps over the line feed only when there is one; a last line without it leaves the
        // cursor exactly at the end, which stops the loop.
        cursor = lineEnd + (lineEnd < end ? 1 : 0);
        while (b < e && blank(*b)) ++b;
        while (e > b && blank(e[-1])) --e;
        // The list's own element, comments and the declaration carry no advert.
        if (b == e || startsWith(b, e, "<Ads>") || startsWith(b, e, "</Ads>") || startsWith(b, e, "<?") ||
            (startsWith(b, e, "<!--") && e - b >= 7 && std::memcmp(e - 3, "-->", 3) == 0))
            continue;
        // A new reader for each line keeps a parse that failed from affecting the lines after it.
        enXmlTextReader reader;
        std::unique_ptr<enXmlNode> node(reader.parse(b, size_t(e - b)));
        const char* slot = node ? node->findAttribute(slotKey) : nullptr;
        const char* image = node ? node->findAttribute(imageKey) : nullptr;
        if (!node || !(node->name == ad) || !slot || !*slot || !image || !*image) {
            std::printf("gaLocalAdEngine: %s line %d is not an advert (<Ad Slot=\"..\" Image=\"..\"/>); skipped\n", path, line);
            continue;
        }
        const char* target = node->findAttribute(targetKey);
        // Entry holds strings, so the attribute texts are copied here before the node they came
        // from is deleted at the end of the pass.
        m_entries.push_back({slot, image, target ? target : ""});
    }
    return !m_entries.empty();
}

std::unique_ptr<gaAdSlot> gaLocalAdEngine::createSlot(const char* slotName) {
    if (!slotName) return nullptr;
    const Entry* found = nullptr;
    // The search does not stop at a match, so when two lines name the same slot the later one
    // wins.
    for (const Entry& entry : m_entries)
        if (entry.slot == slotName) found = &entry;
    if (!found) return nullptr;
    const enString path = enPathManager::instance().resolveGraphics((m_folder + found->image).c_str(), "dxt");
    enFile file;
    if (!file.open(path.c_str(), false, true)) {
        std::printf("gaLocalAdEngine: no image %s for slot \"%s\"\n", path.c_str(), slotName);
        return nullptr;
    }
    enTextureStreamReader reader(file, path.c_str());
    const int32_t kind = reader.readHeader();
    std::unique_ptr<enTextureObject> object;
    // Another kind of stream leaves the object null and ends in the "not an image stream" message
    // below.
    if (kind == enTextureStreamFormat::kTexture) object = reader.readTextureStream(kind, false, found->image.c_str());
    file.close();
    enTexture* texture = object ? object->asTexture() : nullptr;
    if (!texture || texture->images().empty()) {
        std::printf("gaLocalAdEngine: %s is not an image stream; slot \"%s\" has no advert\n", path.c_str(), slotName);
        return nullptr;
    }
    auto slot = std::make_unique<gaAdSlot>();
    slot->slotName = slotName;
    slot->target = found->target;
    slot->textureName = kTexturePrefix + found->image;
    for (const auto& level : texture->images()) {
        if (!level || !level->image) continue;
        const enImage& from = *level->image;
        auto copy = std::make_unique<enImage>(from.width(), from.height());
        // The texture object is destroyed on return, so the slot needs its own pixels. They take
        // four bytes each: a 64 x 32 level copies 8192 bytes.
        std::memcpy(copy->pixels(), from.pixels(), size_t(from.width()) * size_t(from.height()) * 4);
        slot->levels.push_back(std::move(copy));
    }
    if (slot->levels.empty()) return nullptr;
    return slot;
}
