// Optional network services (voice chat, an online service). Nothing installs them; their users skip
// them while the holder's pointers are null.
#pragma once
#include <cstdint>

class wsVoiceChat {
public:
    virtual ~wsVoiceChat() = default;
};

/// An invitation to a game kept by the online service.
struct wsOnlineInvite {
    int64_t timeStamp = 0;  // in the service's own time unit
};

class wsOnlineService {
public:
    virtual ~wsOnlineService() = default;
    /// The pending invitation, when there is one.
    virtual bool pendingInvite(wsOnlineInvite& out) { return (void)out, false; }
    /// The service's time now, in the unit of the invitations' time stamps.
    virtual int64_t currentTime() { return 0; }
    /// True while the service reports an invitation being acted on.
    virtual bool inviteActive() { return false; }
};

class wsNetServices {
public:
    static wsNetServices& instance();
    wsVoiceChat* voiceChat = nullptr;          // not owned
    wsOnlineService* onlineService = nullptr;  // not owned

private:
    wsNetServices() = default;
};
