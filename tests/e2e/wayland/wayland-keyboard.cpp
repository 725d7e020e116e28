// wayland-keyboard: a virtual keyboard for tests in a Wayland session.
//
// It speaks zwp_virtual_keyboard_v1 with a plain US keymap of its own making, so a key sent by its X
// keycode arrives as that keycode: a keycode reader under Xwayland sees what a real board would send
// (wtype, by contrast, uploads a keymap whose first key is keycode 9). Commands come one per line on
// standard input, so a test keeps one keyboard for a whole session:
//     down KEYCODE | up KEYCODE | tap KEYCODE HOLD_MS | sleep MS
// "ok" is written back once the compositor has taken each command.
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

// The protocol's description, written from its published definition: the two interfaces and their
// requests with their wire signatures ("u" uint, "h" file descriptor, "o" object, "n" new id).
extern const wl_interface VirtualKeyboardInterface;
static const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};
static const wl_interface* kCreateTypes[] = {&wl_seat_interface, &VirtualKeyboardInterface};
static const wl_message kKeyboardRequests[] = {{"keymap", "uhu", kNoTypes},
                                               {"key", "uuu", kNoTypes},
                                               {"modifiers", "uuuu", kNoTypes},
                                               {"destroy", "", kNoTypes}};
const wl_interface VirtualKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4,
                                               kKeyboardRequests,         0, nullptr};
static const wl_message kManagerRequests[] = {{"create_virtual_keyboard", "on", kCreateTypes}};
static const wl_interface kManagerInterface = {
    "zwp_virtual_keyboard_manager_v1", 1, 1, kManagerRequests, 0, nullptr};
enum { kKeymapRequest = 0, kKeyRequest = 1 };
enum { kManagerCreate = 0 };

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

static void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, kManagerInterface.name) == 0)
        globals->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
}
static void Removed(void*, wl_registry*, uint32_t) {}

static uint32_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static bool UploadUsKeymap(wl_proxy* keyboard) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    bool sent = false;
    if (text) {
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
            wl_proxy_marshal(keyboard, kKeymapRequest, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
            sent = true;
        }
        if (fd >= 0)
            close(fd);
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return sent;
}

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland-keyboard: no Wayland display\n");
        return 1;
    }
    Globals globals;
    const wl_registry_listener listener{Announced, Removed};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "wayland-keyboard: the compositor offers no virtual keyboard\n");
        return 1;
    }
    auto* keyboard = wl_proxy_marshal_constructor(globals.manager, kManagerCreate, &VirtualKeyboardInterface,
                                                  globals.seat, nullptr);
    if (!UploadUsKeymap(keyboard)) {
        std::fprintf(stderr, "wayland-keyboard: no keymap\n");
        return 1;
    }
    auto send = [&](int keyCode, bool down) {
        wl_proxy_marshal(keyboard, kKeyRequest, NowMs(), uint32_t(keyCode - 8),
                         uint32_t(down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED));
        return wl_display_roundtrip(display) >= 0;
    };
    // A new keyboard's first key can be lost while the seat switches to it: spend it on Shift.
    send(50, true);
    send(50, false);
    usleep(300 * 1000);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string verb;
        int a = 0, b = 0;
        words >> verb >> a >> b;
        bool done = true;
        if (verb == "down")
            done = send(a, true);
        else if (verb == "up")
            done = send(a, false);
        else if (verb == "tap")
            done = send(a, true) && (usleep(useconds_t(b) * 1000), send(a, false));
        else if (verb == "sleep")
            usleep(useconds_t(a) * 1000);
        else
            done = false;
        std::cout << (done ? "ok" : "error") << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
