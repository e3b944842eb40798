#include "platform/win32/x11_error_handler.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace zt1::win32::x11 {

namespace {

// The marker: an ELF note in every object that links this file. A handler
// inside such an object is that object's layer handler, which understands
// the calls below; any other is the host's and only ever gets X errors.
// Its type names the form of the calls, so a module with another form is
// treated as the host's.
#define LUMIVEX_X11_MARKER_TYPE 0x58314831
#define LUMIVEX_X11_TEXT(x) #x
#define LUMIVEX_X11_STRING(x) LUMIVEX_X11_TEXT(x)
constexpr char marker_name[] = "Lumivex";
constexpr std::uint32_t marker_type = LUMIVEX_X11_MARKER_TYPE;
static_assert(sizeof(marker_name) == 8);
asm(".pushsection .note.lumivex.x11_handler,\"a\",@note\n"
    ".balign 4\n"
    ".long 8\n"
    ".long 0\n"
    ".long " LUMIVEX_X11_STRING(LUMIVEX_X11_MARKER_TYPE) "\n"
    ".asciz \"Lumivex\"\n"
    ".balign 4\n"
    ".popsection\n");

// A call: a null display, which Xlib never passes, and a type and serial no
// X error has (errors come with type 0).
constexpr int call_type = 0x4C58;
constexpr unsigned long call_serial = 0x4C756D69766578UL;
constexpr unsigned char ask_previous = 1;
constexpr unsigned char set_previous = 2;
constexpr unsigned char answered = 0xA5;
// Longer than any chain of modules a host loads; stops a walk on a broken chain.
constexpr int longest_chain = 256;

XID to_xid(XErrorHandler handler) { return static_cast<XID>(reinterpret_cast<std::uintptr_t>(handler)); }
XErrorHandler to_handler(XID value) { return reinterpret_cast<XErrorHandler>(static_cast<std::uintptr_t>(value)); }

// True when the answer came; value is the handler sent and the one answered.
bool call(XErrorHandler handler, unsigned char what, XErrorHandler& value) {
    XErrorEvent e{};
    e.type = call_type;
    e.display = nullptr;
    e.serial = call_serial;
    e.request_code = what;
    e.resourceid = to_xid(value);
    handler(nullptr, &e);
    if (e.error_code != answered) return false;
    value = to_handler(e.resourceid);
    return true;
}

std::size_t aligned(std::size_t size, std::size_t alignment) { return (size + alignment - 1) / alignment * alignment; }

bool carries_marker(const dl_phdr_info& info) {
    for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info.dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const std::size_t alignment = segment.p_align == 8 ? 8 : 4;
        const auto* at = reinterpret_cast<const unsigned char*>(info.dlpi_addr + segment.p_vaddr);
        std::size_t left = segment.p_memsz;
        while (left >= sizeof(ElfW(Nhdr))) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof(note));
            const std::size_t description = aligned(sizeof(note) + note.n_namesz, alignment);
            const std::size_t size = aligned(description + note.n_descsz, alignment);
            if (size > left || note.n_namesz > left) break;
            if (note.n_type == marker_type && note.n_namesz == sizeof(marker_name) &&
                std::memcmp(at + sizeof(note), marker_name, sizeof(marker_name)) == 0)
                return true;
            at += size;
            left -= size;
        }
    }
    return false;
}

struct lookup {
    std::uintptr_t address = 0;
    bool marked = false;
};

int find_object(dl_phdr_info* info, std::size_t, void* data) {
    lookup& l = *static_cast<lookup*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (l.address >= start && l.address - start < segment.p_memsz) {
            l.marked = carries_marker(*info);
            return 1;
        }
    }
    return 0;
}

}  // namespace

bool is_layer_handler(XErrorHandler handler) {
    if (handler == nullptr) return false;
    lookup l;
    l.address = reinterpret_cast<std::uintptr_t>(handler);
    dl_iterate_phdr(find_object, &l);
    return l.marked;
}

void install_handler(XErrorHandler self, handler_link& link) { link.previous = XSetErrorHandler(self); }

void remove_handler(XErrorHandler self, handler_link& link) {
    const XErrorHandler below = link.previous;
    // Xlib has no getter: while looking, self stays installed, which still
    // passes on what is not its own.
    const XErrorHandler top = XSetErrorHandler(self);
    if (top == self) {
        XSetErrorHandler(below);
        return;
    }
    XSetErrorHandler(top);
    // Handlers of other modules above self: the one right above now skips it.
    // Every layer handler in the chain is loaded, as each one that went took
    // itself out.
    XErrorHandler handler = top;
    for (int step = 0; step < longest_chain && is_layer_handler(handler); ++step) {
        XErrorHandler next = nullptr;
        if (!call(handler, ask_previous, next)) return;
        if (next == self) {
            XErrorHandler skip = below;
            call(handler, set_previous, skip);
            return;
        }
        handler = next;
    }
}

bool answer_chain_call(Display* display, XErrorEvent* error, handler_link& link) {
    if (display != nullptr || error == nullptr || error->type != call_type || error->serial != call_serial)
        return false;
    switch (error->request_code) {
    case ask_previous: error->resourceid = to_xid(link.previous); break;
    case set_previous: link.previous = to_handler(error->resourceid); break;
    default: return true;  // a later form's call: left unanswered
    }
    error->error_code = answered;
    return true;
}

}  // namespace zt1::win32::x11
