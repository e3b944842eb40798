/*
 * Checks the emulated Win32 window layer in each window mode, with and without an X server behind
 * it. SetUp registers two classes and creates a popup with a 400 by 300 client area. One class
 * takes double clicks and its procedure stops wheel turns; the other passes every message to
 * DefWindowProcA. Both procedures append input and lifecycle messages to the shared seen vector.
 * Tests pump once and clear seen, inject input through the test hooks and pump again. They then
 * filter seen with taken or keep_injected_input and check target windows, wparam flags and
 * coordinates unpacked from lparam.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/win32/threads.h"
#include "platform/win32/window_api.h"
#include "platform/win32/window_test_hooks.h"
#include "tests/support/window_mode.h"

namespace {

namespace hooks = zt1::win32::test;

struct seen_message {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// Shared by every procedure and test in the file; SetUp empties it, and tests clear it again after
// creation-time messages have been pumped.
std::vector<seen_message> seen;

bool is_input_or_life(UINT m)
{
    // The range covers every mouse button message from WM_LBUTTONDOWN up to WM_MOUSEWHEEL, double
    // clicks included; messages outside this list are never recorded.
    return m == WM_MOUSEMOVE || (m >= WM_LBUTTONDOWN && m <= WM_MOUSEWHEEL) || m == WM_KEYDOWN || m == WM_KEYUP ||
           m == WM_CHAR || m == WM_TIMER || m == WM_CLOSE || m == WM_DESTROY || m == WM_PAINT || m == WM_SIZE ||
           m == WM_USER;
}

LRESULT recording_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (is_input_or_life(message)) seen.push_back({window, message, wparam, lparam});
    // Returning without DefWindowProcA stops the wheel in this window; plain-class windows let it
    // travel on to their parent, which is why a wheel on a plain child is also recorded for the
    // popup.
    if (message == WM_MOUSEWHEEL) return 0;  // handled here
    return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT passing_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (is_input_or_life(message)) seen.push_back({window, message, wparam, lparam});
    return DefWindowProcA(window, message, wparam, lparam);
}

class window_api : public zt1::test::window_mode {
protected:
    void SetUp() override
    {
        window_mode::SetUp();
        // A skipped mode creates no classes or windows, so TearDown finds popup still null.
        if (IsSkipped()) return;
        seen.clear();
        WNDCLASSA wc{};
        // Only test_frame windows get double-click messages; the style is reset to 0 before
        // test_popup is registered, so its windows see two plain downs instead.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = recording_procedure;
        wc.lpszClassName = "test_frame";
        RegisterClassA(&wc);
        wc.lpfnWndProc = passing_procedure;
        wc.lpszClassName = "test_popup";
        wc.style = 0;
        RegisterClassA(&wc);
        // The outer size of 406 by 329 at (100, 100) is what the client-area test expects to leave
        // a 400 by 300 client area whose origin is at screen (103, 126).
        popup = CreateWindowExA(0, "test_popup", "popup", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 100, 100,
                                406, 329, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override
    {
        // Some tests destroy the popup themselves, so only a window that still exists is destroyed
        // here.
        if (IsWindow(popup)) DestroyWindow(popup);
    }

    std::vector<seen_message> taken(UINT message)
    {
        // Copies of the recorded messages with the given code, kept in dispatch order.
        std::vector<seen_message> out;
        for (const auto& m : seen) {
            if (m.message == message) out.push_back(m);
        }
        return out;
    }

    // Under a real X server exposures and pointer motion arrive whenever the
    // server sends them: keep only the injected buttons, wheel turns and keys.
    void keep_injected_input()
    {
        std::vector<seen_message> out;
        for (const auto& m : seen) {
            if (m.message != WM_MOUSEMOVE && m.message != WM_PAINT && m.message != WM_SIZE) out.push_back(m);
        }
        seen = out;
    }

    HWND popup = nullptr;
};

TEST_P(window_api, client_area_is_the_outer_size_less_the_frame)
{
    // The rectangle is measured inclusively: 0..399 is 400 wide, and after the frame is added the
    // span plus one is 406, three pixels on each side; the height of 300 grows by 29 to 329.
    RECT outer{0, 0, 399, 299};
    AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, 0);
    EXPECT_EQ(outer.right - outer.left + 1, 406);
    EXPECT_EQ(outer.bottom - outer.top + 1, 329);
    RECT client;
    ASSERT_TRUE(GetClientRect(popup, &client));
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    POINT origin{0, 0};
    ClientToScreen(popup, &origin);
    // The client origin is 3 pixels right of the popup's left edge at 100 and 26 below its top at
    // 100: caption plus top border, leaving 329 − 26 − 300 = 3 for the bottom border.
    EXPECT_EQ(origin.x, 103);
    EXPECT_EQ(origin.y, 126);
    // A backing X11 window exists exactly in the mode where GetParam() is true.
    EXPECT_EQ(hooks::x11_window(popup) != 0, GetParam());
}

TEST_P(window_api, input_goes_to_the_topmost_child_under_the_point_with_windows_packing)
{
    // Created first, so it lies beneath `above`, which is created later over part of it.
    HWND below =
        CreateWindowExA(0, "test_frame", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, popup, nullptr, nullptr, nullptr);
    HWND above =
        CreateWindowExA(0, "test_frame", "", WS_CHILD | WS_VISIBLE, 50, 40, 100, 100, popup, nullptr, nullptr, nullptr);
    ASSERT_NE(above, nullptr);
    RECT client;
    GetClientRect(above, &client);
    EXPECT_EQ(client.right, 100);
    // Pumping and then clearing drops the creation-time messages, so only the injected input is
    // counted.
    hooks::pump();
    seen.clear();

    // As the wparam checks below show, (true, false, false) holds shift and (false, true, false)
    // holds control; the third flag is never set here.
    hooks::set_modifiers(true, false, false);
    // Popup point (60, 50) falls inside `above`, which is placed at (50, 40), so it arrives as
    // (10, 10) in that child's own coordinates.
    hooks::mouse_button_event(popup, hooks::mouse_button::left, true, 60, 50);   // on `above`
    hooks::mouse_button_event(popup, hooks::mouse_button::left, false, 10, 10);  // on `below`
    hooks::set_modifiers(false, true, false);
    hooks::mouse_button_event(popup, hooks::mouse_button::right, true, 70, 60);
    hooks::set_modifiers(false, false, false);
    hooks::pump();
    keep_injected_input();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].window, above);
    EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
    // A button-down carries its own button flag plus the held modifiers; the following button-up
    // carries only MK_SHIFT, because the left button is no longer down.
    EXPECT_EQ(seen[0].wparam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(seen[0].lparam), 10);
    EXPECT_EQ(GET_Y_LPARAM(seen[0].lparam), 10);
    EXPECT_EQ(seen[1].window, below);
    EXPECT_EQ(seen[1].message, WM_LBUTTONUP);
    EXPECT_EQ(seen[1].wparam, MK_SHIFT);
    EXPECT_EQ(seen[2].message, WM_RBUTTONDOWN);
    EXPECT_EQ(seen[2].wparam, MK_RBUTTON | MK_CONTROL);
    // Releases the right button pressed above, so the injected input ends with no button held.
    hooks::mouse_button_event(popup, hooks::mouse_button::right, false, 70, 60);
    hooks::pump();
}

TEST_P(window_api, capture_takes_moves_outside_and_negative_coordinates_survive_packing)
{
    HWND frame = CreateWindowExA(0, "test_frame", "", WS_CHILD | WS_VISIBLE, 100, 100, 100, 100, popup, nullptr,
                                 nullptr, nullptr);
    hooks::pump();
    seen.clear();
    // The frame sits at (100, 100) in the popup, so popup point (20, 30) becomes (−80, −70) in
    // frame coordinates; GET_X_LPARAM and GET_Y_LPARAM sign-extend the packed halves, so the
    // negatives come back intact.
    SetCapture(frame);
    EXPECT_EQ(GetCapture(), frame);
    hooks::mouse_move(popup, 20, 30);
    // Capture ends before the pump, yet the first move still goes to frame: the capture in force
    // when a move is injected decides its target. The second move lands on the popup because (20,
    // 30) is outside the frame.
    ReleaseCapture();
    hooks::mouse_move(popup, 20, 30);
    hooks::pump();
    const auto moves = taken(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].window, frame);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lparam), -80);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lparam), -70);
    EXPECT_EQ(moves[1].window, popup);
}

TEST_P(window_api, double_clicks_wheel_and_keys)
{
    HWND frame =
        CreateWindowExA(0, "test_frame", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, popup, nullptr, nullptr, nullptr);
    HWND plain =
        CreateWindowExA(0, "test_popup", "", WS_CHILD | WS_VISIBLE, 300, 0, 100, 100, popup, nullptr, nullptr, nullptr);
    hooks::pump();
    seen.clear();
    hooks::mouse_click(frame, hooks::mouse_button::left, 5, 5);
    // One pixel from the first click, this one becomes a double click on the CS_DBLCLKS frame.
    // That gives one WM_LBUTTONDBLCLK and three downs: one on frame and two on plain.
    hooks::mouse_click(frame, hooks::mouse_button::left, 6, 5);
    hooks::mouse_click(plain, hooks::mouse_button::left, 5, 5);  // no CS_DBLCLKS: two plain downs
    hooks::mouse_click(plain, hooks::mouse_button::left, 5, 5);
    hooks::pump();
    ASSERT_EQ(taken(WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(taken(WM_LBUTTONDBLCLK)[0].window, frame);
    EXPECT_EQ(taken(WM_LBUTTONDOWN).size(), 3u);

    seen.clear();
    hooks::mouse_wheel(plain, 10, 20, -WHEEL_DELTA);  // not handled by `plain`: goes on to the popup
    hooks::mouse_wheel(frame, 10, 20, WHEEL_DELTA);
    hooks::pump();
    const auto wheels = taken(WM_MOUSEWHEEL);
    // The first turn is recorded twice, on plain and then on its parent popup; the second turn is
    // recorded on frame alone, because recording_procedure stops it there.
    ASSERT_EQ(wheels.size(), 3u);
    EXPECT_EQ(wheels[0].window, plain);
    EXPECT_EQ(wheels[1].window, popup);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wparam), -WHEEL_DELTA);
    POINT p{GET_X_LPARAM(wheels[2].lparam), GET_Y_LPARAM(wheels[2].lparam)};  // screen coordinates
    // Converting the screen coordinates back must recover the injected (10, 20) in frame's client
    // area.
    ScreenToClient(frame, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(wheels[2].window, frame);

    seen.clear();
    // The keys are injected on the popup but reach the focused window, so all three messages must
    // name frame, with a WM_CHAR carrying 'a' between WM_KEYDOWN and WM_KEYUP.
    SetFocus(frame);
    hooks::key_event(popup, 'A', U'a', true);
    hooks::key_event(popup, 'A', U'a', false);
    hooks::pump();
    keep_injected_input();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(seen[0].wparam, static_cast<WPARAM>('A'));
    EXPECT_EQ(seen[1].message, WM_CHAR);
    EXPECT_EQ(seen[1].wparam, static_cast<WPARAM>('a'));
    EXPECT_EQ(seen[2].message, WM_KEYUP);
    for (const auto& m : seen) EXPECT_EQ(m.window, frame);
}

LRESULT subclass_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // The previous procedure is read from GWLP_USERDATA, where the test stores it after installing
    // this one. WM_USER is recorded with wparam + 1000 before chaining, so that entry comes ahead
    // of the one the previous procedure records.
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_USER) seen.push_back({window, WM_USER, wparam + 1000, lparam});
    return CallWindowProcA(previous, window, message, wparam, lparam);
}

TEST_P(window_api, a_procedure_can_be_replaced_and_chained)
{
    // SetWindowLongPtrA returns the procedure being replaced, which for a test_popup window is
    // passing_procedure from SetUp.
    const LONG_PTR previous = SetWindowLongPtrA(popup, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_procedure));
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(passing_procedure));
    // This has to be in place before any message reaches subclass_procedure, which passes whatever
    // it reads here to CallWindowProcA.
    SetWindowLongPtrA(popup, GWLP_USERDATA, previous);
    seen.clear();
    SendMessageA(popup, WM_USER, 1, 2);
    ASSERT_EQ(seen.size(), 2u);
    // First 1 + 1000 from the subclass, then the unaltered 1 from passing_procedure, reached
    // through CallWindowProcA.
    EXPECT_EQ(seen[0].wparam, 1001u);
    EXPECT_EQ(seen[1].wparam, 1u);
}

TEST_P(window_api, paint_comes_once_per_invalidation_and_timers_tick_through_the_pump)
{
    hooks::pump();
    seen.clear();
    InvalidateRect(popup, nullptr, FALSE);
    hooks::pump();
    // The second pump must not bring a second WM_PAINT for the same invalidation.
    hooks::pump();
    EXPECT_EQ(taken(WM_PAINT).size(), 1u);

    // When given a window, SetTimer returns the caller's id, 7.
    EXPECT_EQ(SetTimer(popup, 7, 10, nullptr), 7u);
    ASSERT_TRUE(hooks::pump_until([&] { return taken(WM_TIMER).size() >= 2; }));
    EXPECT_EQ(taken(WM_TIMER)[0].wparam, 7u);
    EXPECT_TRUE(KillTimer(popup, 7));
    seen.clear();
    // Thirty milliseconds is three 10 ms periods, enough for at least one tick had the timer
    // outlived KillTimer.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    hooks::pump();
    EXPECT_TRUE(taken(WM_TIMER).empty());
}

TEST_P(window_api, other_threads_post_to_the_owner_but_neither_pump_nor_destroy_its_windows)
{
    hooks::pump();
    seen.clear();
    SetTimer(popup, 1, 10, nullptr);
    // The worker thread owns no windows. Its post is queued for the popup's owning thread, its own
    // pump dispatches nothing and returns 0, and DestroyWindow on another thread's window fails
    // with ERROR_ACCESS_DENIED.
    std::thread([&] {
        EXPECT_TRUE(PostMessageA(popup, WM_USER, 5, 0));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(hooks::pump(), 0);  // nothing of this thread's
        EXPECT_FALSE(DestroyWindow(popup));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }).join();
    // Nothing the worker did ran a procedure; the posted WM_USER and the due timer wait for the
    // owner's pump.
    EXPECT_TRUE(seen.empty());
    hooks::pump();
    ASSERT_FALSE(taken(WM_USER).empty());
    EXPECT_EQ(taken(WM_USER)[0].wparam, 5u);
    EXPECT_FALSE(taken(WM_TIMER).empty());
}

TEST_P(window_api, the_user_closing_a_window_destroys_it_and_handles_are_never_reused)
{
    HWND child =
        CreateWindowExA(0, "test_frame", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, popup, nullptr, nullptr, nullptr);
    hooks::pump();
    seen.clear();
    hooks::user_close(popup);
    // The close request may come back through an X server, so the test pumps until the popup is
    // gone rather than pumping once.
    ASSERT_TRUE(hooks::pump_until([&] { return !IsWindow(popup); }));
    ASSERT_EQ(taken(WM_CLOSE).size(), 1u);
    const auto destroyed = taken(WM_DESTROY);
    // WM_DESTROY reaches the popup before its child.
    ASSERT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(destroyed[0].window, popup);
    EXPECT_EQ(destroyed[1].window, child);
    EXPECT_FALSE(IsWindow(child));
    HWND next = CreateWindowExA(0, "test_popup", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // New handles differ from destroyed ones, so a stale HWND cannot name a later window.
    EXPECT_NE(next, popup);
    EXPECT_NE(next, child);
    DestroyWindow(next);
    // With no window left alive, IsWindow(popup) is false and TearDown destroys nothing.
    EXPECT_EQ(hooks::live_window_count(), 0);
}

TEST_P(window_api, a_disabled_window_and_its_children_take_no_input_but_still_paint_and_tick)
{
    HWND child =
        CreateWindowExA(0, "test_frame", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, popup, nullptr, nullptr, nullptr);
    SetFocus(child);
    SetTimer(child, 7, 10, nullptr);
    hooks::pump();
    seen.clear();
    // EnableWindow returns the previous disabled state: FALSE here because the popup was enabled,
    // TRUE on re-enabling below. The child reports disabled too, because its parent is.
    EXPECT_FALSE(EnableWindow(popup, FALSE));  // it was enabled
    EXPECT_FALSE(IsWindowEnabled(popup));
    EXPECT_FALSE(IsWindowEnabled(child));
    hooks::mouse_click(popup, hooks::mouse_button::left, 20, 20);
    hooks::mouse_wheel(popup, 20, 20, WHEEL_DELTA);
    hooks::key_event(popup, VK_SHIFT, 0, true);
    hooks::key_event(popup, 'A', U'a', true);
    hooks::user_close(popup);
    InvalidateRect(child, nullptr, FALSE);
    // A few ticks: time for the close request to come back from an X server.
    ASSERT_TRUE(hooks::pump_until([&] { return taken(WM_TIMER).size() >= 5 && !taken(WM_PAINT).empty(); }));
    // Once keep_injected_input drops the paint, only timer ticks may remain: the click, wheel,
    // keys and close request all went unrecorded, and the popup survives the close.
    keep_injected_input();
    for (const auto& m : seen) EXPECT_TRUE(m.message == WM_TIMER) << std::hex << m.message;
    EXPECT_TRUE(IsWindow(popup));
    // The key state follows the dropped keys (an X server reports its own with each event).
    if (!GetParam()) {
        // A negative GetKeyState means the high bit is set, so shift counts as down even though
        // its press was never delivered.
        EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    }

    EXPECT_TRUE(EnableWindow(popup, TRUE));  // it was disabled
    hooks::key_event(popup, VK_SHIFT, 0, false);
    hooks::mouse_click(popup, hooks::mouse_button::left, 20, 20);
    hooks::pump();
    // seen was not cleared after the disabled phase, so a count of one proves the earlier click
    // left no record; the single WM_KEYUP is the shift release.
    EXPECT_EQ(taken(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(taken(WM_KEYUP).size(), 1u);
    KillTimer(child, 7);
}

TEST_P(window_api, classes_are_per_module_and_keep_their_windows)
{
    // An unknown class name makes creation fail and sets ERROR_CANNOT_FIND_WND_CLASS.
    EXPECT_EQ(CreateWindowExA(0, "no such class", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "TEST_POPUP";
    EXPECT_EQ(RegisterClassA(&wc), 0);  // names ignore case
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    // A different instance handle counts as a different module for classes, so the same name
    // registers again.
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x5000);
    EXPECT_NE(RegisterClassA(&wc), 0);  // another module may use the name
    // A null instance names the class SetUp registered, which cannot be removed while popup still
    // uses it.
    EXPECT_FALSE(UnregisterClassA("test_popup", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    EXPECT_TRUE(UnregisterClassA("test_popup", reinterpret_cast<HINSTANCE>(0x5000)));
}

// Runs each TEST_P above once per window mode; GetParam() tells the modes apart.
LUMIVEX_WINDOW_MODES(window_api);

}  // namespace
