// Optional network services (voice chat, an online service). Nothing installs them; their users skip
// them while the holder's pointers are null.
#pragma once

class wsVoiceChat {
public:
    virtual ~wsVoiceChat() = default;
};

class wsOnlineService {
public:
    virtual ~wsOnlineService() = default;
};

class wsNetServices {
public:
    static wsNetServices& instance();
    wsVoiceChat* voiceChat = nullptr;          // not owned
    wsOnlineService* onlineService = nullptr;  // not owned

private:
    wsNetServices() = default;
};
