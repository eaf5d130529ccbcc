// Input clients: objects that want device input turned into their own fields (a car's controls,
// the game controller's key flags, the menu input). Each is paired with an input adapter by its
// kind at the first input step that sees it; the adapter reads the devices and writes the client.
#pragma once
#include <memory>

class wsInputClient;

/// Reads the devices into one client; owned by that client.
class wsInputAdapter {
public:
    virtual ~wsInputAdapter() = default;
    virtual void update() = 0;
};

enum wsInputClientKind : int { WS_CLIENT_CAR_CONTROLS = 0, WS_CLIENT_KEYBOARD_FLAGS = 1, WS_CLIENT_MENU = 2 };

class wsInputClient {
public:
    /// Links the client into the one client list; `index` is the player or car it serves (-1: none).
    wsInputClient(int index, int kind);
    /// Unlinks the client and destroys its adapter.
    virtual ~wsInputClient();
    wsInputClient(const wsInputClient&) = delete;
    wsInputClient& operator=(const wsInputClient&) = delete;

    int index() const { return m_index; }
    int kind() const { return m_kind; }
    wsInputAdapter* adapter() const { return m_adapter.get(); }
    /// Takes ownership; destroys the adapter held before.
    void setAdapter(wsInputAdapter* adapter) { m_adapter.reset(adapter); }

    /// Every live client, oldest first; `visit` may not construct or destroy clients.
    template <typename Visit> static void forEachOldestFirst(Visit visit) {
        Link& head = sentinel();
        for (Link* l = head.prev; l != &head;) {
            Link* before = l->prev;  // read first: the visit may give the client an adapter
            visit(*l->owner);
            l = before;
        }
    }
    /// The number of live clients.
    static int count();

private:
    struct Link {
        wsInputClient* owner = nullptr;
        Link* prev = this;
        Link* next = this;
    };
    /// The circular list's sentinel; new clients go in after it, so its prev is the oldest.
    static Link& sentinel();

    Link m_link;
    int m_index;
    int m_kind;
    std::unique_ptr<wsInputAdapter> m_adapter;
};
