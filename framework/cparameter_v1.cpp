/*
 * Base behaviour of every parameter kind: one descriptor under a mutex, with set_descriptor as the
 * single path that limits, accepts and stores a new value. It then notifies the host and, on a
 * real change, the component's view. Getters copy state out under the lock, and notifications run
 * after the lock is released so callbacks can re-enter. Text conversion formats and parses each
 * kind, limiting continuous and integral values to the current range.
 */
#include "framework/cparameter_v1.h"

#include <iomanip>
#include <mutex>
#include <sstream>
#include <utility>

#include "framework/parameter_value_rules.h"

namespace zt1 {

namespace {

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void write_channel(std::ostream& out, float channel)
{
    // setw applies to one output only, so it is set per channel. The caller has already switched
    // the stream to hex, so 1.0 gives ff and 0.5 gives 7f.
    out << std::setw(2) << std::setfill('0') << static_cast<int>(channel * 255.0f);
}

}  // namespace

cparameter_v1::cparameter_v1(std::weak_ptr<icomponent_v1> owner, std::string parameter_name, parameter_kind kind)
    : component(std::move(owner)), name(std::move(parameter_name)), id(name)
{
    if (auto c = component.lock()) host = c->get_host();
    current.kind = kind;
    previous = current;
}

bool cparameter_v1::query_interface(std::string interface_name, void** out)
{
    return answer_interface(this, cparameter_v1_id, interface_name, out);
}

std::string cparameter_v1::get_name() { return name; }

object_id cparameter_v1::get_id() { return id; }

parameter_kind cparameter_v1::get_kind()
{
    std::lock_guard lock(state_mutex);
    return current.kind;
}

void cparameter_v1::set_enabled(bool on)
{
    {
        std::lock_guard lock(state_mutex);
        // Setting the same state again returns here without an event.
        if (on == enabled) return;
        enabled = on;
    }
    if (auto h = host.lock()) h->post_event(host_event(event_enabled_changed, id));
}

bool cparameter_v1::is_enabled()
{
    std::lock_guard lock(state_mutex);
    return enabled;
}

parameter_descriptor cparameter_v1::get_descriptor()
{
    std::lock_guard lock(state_mutex);
    return current;
}

void cparameter_v1::set_descriptor(parameter_descriptor d, bool from_host)
{
    // What this call replaced and set, kept for the calls out after the lock.
    parameter_descriptor replaced;
    {
        std::lock_guard lock(state_mutex);
        // d is first limited to current's range. A disabled parameter or an invalid value then
        // returns without storing or notifying anything.
        clamp_value(current, d);
        if (!enabled || !is_valid_value(current, d)) return;

        previous = current;
        current = d;
        // unmodified is cleared by any non-default value and set again only by reset_to_default.
        if (!value_is_default(current)) unmodified = false;
        replaced = previous;
    }

    // The host is told of every accepted set, even one with an unchanged value, flagged by whether
    // the host made it.
    if (auto h = host.lock()) h->post_event(host_event(from_host ? event_value_from_host : event_value_changed, id));

    // The editor hears only of real changes; the host hears of every accepted one.
    if (values_differ(replaced, d)) {
        if (auto c = component.lock()) {
            if (auto v = c->get_view()) v->update_parameter(shared_from_this(), from_host);
        }
    }
}

parameter_descriptor cparameter_v1::get_previous_descriptor()
{
    std::lock_guard lock(state_mutex);
    return previous;
}

bool cparameter_v1::has_changed()
{
    std::lock_guard lock(state_mutex);
    return values_differ(previous, current);
}

void cparameter_v1::reset_to_default()
{
    parameter_descriptor d = get_descriptor();
    d.value = d.default_value;
    set_descriptor(d, false);
    // The lock is taken only after set_descriptor returns, since that call takes the same
    // non-recursive mutex.
    std::lock_guard lock(state_mutex);
    unmodified = true;
}

bool cparameter_v1::is_unmodified()
{
    std::lock_guard lock(state_mutex);
    return unmodified;
}

bool cparameter_v1::has_default_value()
{
    std::lock_guard lock(state_mutex);
    return value_is_default(current);
}

bool cparameter_v1::value_to_text(parameter_descriptor d, std::string& text, int precision)
{
    const parameter_descriptor now = get_descriptor();
    if (!is_valid_value(now, d)) return false;

    std::ostringstream out;
    switch (d.kind) {
    case parameter_kind_continuous:
        // The value is shown as it would be stored: 150 in a [0, 100] range prints as 100.
        clamp_value(now, d);
        out.precision(precision);
        out << d.value.f;
        break;
    case parameter_kind_integral:
        clamp_value(now, d);
        out << d.value.i;
        break;
    case parameter_kind_boolean: out << (d.value.b != 0 ? "true" : "false"); break;
    case parameter_kind_colour:
        out << '#' << std::hex << std::nouppercase;
        write_channel(out, d.value.c.a);
        write_channel(out, d.value.c.r);
        write_channel(out, d.value.c.g);
        write_channel(out, d.value.c.b);
        break;
    default: break;
    }

    if (out.good()) {
        text = out.str();
        return true;
    }
    text = "invalid";
    return false;
}

bool cparameter_v1::value_from_text(std::string text, parameter_descriptor& d)
{
    const parameter_descriptor now = get_descriptor();
    if (!is_valid_value(now, d)) return false;

    switch (d.kind) {
    case parameter_kind_continuous: {
        std::istringstream in(text);
        in >> d.value.f;
        // The parsed value is limited before the stream state is checked, so d may change even
        // when false is returned.
        clamp_value(now, d);
        return !in.fail();
    }
    case parameter_kind_integral: {
        std::istringstream in(text);
        in >> d.value.i;
        clamp_value(now, d);
        return !in.fail();
    }
    case parameter_kind_boolean: {
        std::istringstream in(text);
        bool on = false;
        in >> std::boolalpha >> on;
        d.value.b = on ? 1 : 0;
        return !in.fail();
    }
    case parameter_kind_colour: {
        std::string digits;
        for (char c : text) {
            // Every non-hex character is dropped, so '#80FF0000' and '80 ff 00 00' both read as
            // alpha 128/255, red 1, green 0 and blue 0.
            if (is_hex_digit(c)) digits += c;
        }
        std::istringstream in(digits);
        std::uint32_t n = 0;
        in >> std::hex >> n;
        d.value.c.a = static_cast<float>(n >> 24) / 255.0f;
        d.value.c.r = static_cast<float>((n >> 16) & 255u) / 255.0f;
        d.value.c.g = static_cast<float>((n >> 8) & 255u) / 255.0f;
        d.value.c.b = static_cast<float>(n & 255u) / 255.0f;
        return !in.fail();
    }
    default: return false;
    }
}

std::uint32_t cparameter_v1::get_flags() { return 0; }

}  // namespace zt1
