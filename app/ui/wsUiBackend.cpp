// The headless UI back-end, the scripted one and the file dialog record they show.
#include "app/ui/wsUiBackend.h"

#include <algorithm>

#include "app/ui/wsFileDialog.h"
#include "platform/window/wsPlatform.h"

namespace {
// Routes file choosers, message boxes and scripted input through one current back-end, which
// starts as a headless one that cancels file choosers. A file dialog passes itself to that
// back-end, which reads its title, folder and filters and returns a path. The scripted back-end
// logs each request and takes its answers from the front of its queues.
class wsHeadlessUi : public wsUiBackend {
public:
    bool chooseFile(const wsFileDialog&, bool, std::string&) override { return false; }
};
wsHeadlessUi g_headless;
// Never null, since install replaces null with the headless object. An installed back-end has to
// outlive its time here, as only its address is kept.
wsUiBackend* g_current = &g_headless;
}  // namespace

int wsUiBackend::messageBox(const char* text, const char* caption, uint32_t flags) {
    return wsPlatform::current().messageBox(text, caption, flags);
}

wsUiBackend& wsUiBackend::current() { return *g_current; }
void wsUiBackend::install(wsUiBackend* backend) { g_current = backend ? backend : &g_headless; }
bool wsUiBackend::headless() { return g_current == &g_headless; }

bool wsScriptedUi::chooseFile(const wsFileDialog& dialog, bool save, std::string& path) {
    // Logged before an answer is looked up, so cancelled choosers appear in the log too.
    dialogs.push_back({dialog.title(), save, dialog.initialFolder(), dialog.filters().empty() ? "" : dialog.filters()[0].second});
    if (fileAnswers.empty()) return false;
    // A queued entry without a value is a scripted Cancel and is used up like any other answer.
    std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer) return false;
    path = *answer;
    return true;
}

int wsScriptedUi::messageBox(const char* text, const char* caption, uint32_t flags) {
    boxes.push_back({text ? text : "", caption ? caption : "", flags});
    if (boxAnswers.empty()) return WS_IDOK;
    const int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

bool wsScriptedUi::nextCommand(int& id) {
    if (commands.empty()) return false;
    id = commands.front();
    commands.pop_front();
    return true;
}

bool wsScriptedUi::nextDialogButton(int& id) {
    if (dialogButtons.empty()) return false;
    id = dialogButtons.front();
    dialogButtons.pop_front();
    return true;
}

bool wsScriptedUi::peekControlValue(wsUiControlValue& value) {
    // Reading and removing are separate so that a caller can look at the front value and leave it
    // for another dialog.
    if (controlValues.empty()) return false;
    value = controlValues.front();
    return true;
}

void wsScriptedUi::popControlValue() {
    if (!controlValues.empty()) controlValues.pop_front();
}

void wsFileDialog::reset() {
    m_filters.clear();
    m_initialFolder = ".";
    m_title.clear();
    m_file.clear();
    m_owner = nullptr;
    m_used = false;
}

void wsFileDialog::addFilter(const char* description, const char* pattern) {
    const std::string d = description ? description : "", p = pattern ? pattern : "";
    // "Sounds" with "*.wav" is stored as the label "Sounds (*.wav)" next to the bare pattern
    // "*.wav".
    m_filters.emplace_back(d + " (" + p + ")", p);
}

void wsFileDialog::setInitialFolder(const char* path) {
    m_initialFolder = path ? path : "";
    if (m_initialFolder.size() >= kBufferSize) m_initialFolder.resize(kBufferSize - 1);  // the buffer's room
}

bool wsFileDialog::choose(wsWindow* owner, bool save) {
    m_used = true;
    m_owner = owner;
    std::string path;
    // A cancel leaves the previously chosen file in place, though the owner and the used mark are
    // already updated.
    if (!wsUiBackend::current().chooseFile(*this, save, path)) return false;
    if (path.size() >= kBufferSize) path.resize(kBufferSize - 1);
    // Handed out as the system's chooser gives it, with "\" between folders: the commands look for
    // their folder as "audio\", "graphics\" and the like.
    std::replace(path.begin(), path.end(), '/', '\\');
    m_file = path;
    return true;
}
