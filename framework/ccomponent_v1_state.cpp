// The state blob, the two stored states and the undo history of ccomponent_v1.
#include "framework/ccomponent_v1.h"
#include "framework/component_state.h"

namespace zt1 {

namespace {

// Holds a history mark for the length of one load, also when the load throws.
class mark_scope {
public:
    explicit mark_scope(bool& mark) : mark_(mark) { mark_ = true; }
    // Clears the flag to false rather than restoring its earlier value, so nested scopes on one
    // flag end together.
    ~mark_scope() { mark_ = false; }
    mark_scope(const mark_scope&) = delete;
    mark_scope& operator=(const mark_scope&) = delete;

private:
    bool& mark_;
};

}  // namespace

std::vector<std::uint8_t> ccomponent_v1::get_state()
{
    std::vector<std::uint8_t> state;
    const std::int32_t count = get_parameter_count();
    // A component without parameters has an empty state, not a header with zero records.
    if (count <= 0) return state;
    state.reserve(component_state_size(count));
    write_component_state_header(state, count);
    for (std::int32_t i = 0; i < count; ++i) {
        auto p = get_parameter_by_index(i);
        // Records follow parameter index order.
        append_parameter_state_record(state, {p->get_descriptor(), p->get_id()});
    }
    return state;
}

std::size_t ccomponent_v1::get_state_size() { return component_state_size(get_parameter_count()); }

bool ccomponent_v1::check_state(const std::vector<std::uint8_t>&, bool, std::string& message)
{
    message.clear();
    return false;
}

bool ccomponent_v1::set_state(const std::vector<std::uint8_t>& state, bool from_host)
{
    // Refuses a blob that holds no more than the header, such as the empty state of a
    // parameterless get_state.
    if (get_parameter_count() == 0 || state.size() <= component_state_header_size) return false;
    std::int32_t count = 0;
    // Also refuses a count that promises more records than the blob holds.
    if (!read_component_state_header(state, count)) return false;

    for (std::int32_t i = 0; i < count; ++i) {
        const parameter_state_record record = read_parameter_state_record(state, i);
        // Records are matched by id, not by position, so a state with its records in another order
        // still loads.
        if (auto p = get_parameter_by_id(record.id)) {
            // Only kind and value come from the record; the range stays the parameter's.
            parameter_descriptor d = p->get_descriptor();
            d.kind = record.descriptor.kind;
            d.value = record.descriptor.value;
            p->set_descriptor(d, from_host);
        } else {
            on_unknown_parameter(record.id, record.descriptor, from_host);
        }
    }
    return true;
}

void ccomponent_v1::store_reference_state() { reference_state = get_state(); }

// attach_state is taken in attach_host. Before any attach it is empty, and set_state then returns
// false.
bool ccomponent_v1::restore_initial_state() { return set_state(attach_state, false); }

bool ccomponent_v1::reset_to_reference_state()
{
    // The reset event is posted before the state loads, and also when the load is then refused.
    if (host) host->post_event(host_event(event_reset, invalid_id));
    return set_state(reference_state, false);
}

std::int32_t ccomponent_v1::record_history_step(bool advance)
{
    const std::int32_t position = history.current();
    // Nothing is stored while no view is open or while the history itself loads a state. The
    // current position is returned either way.
    if (!view || !view->is_open() || undoing || redoing) return position;
    history.store(position, get_state());
    if (advance) history.advance();
    return position;
}

void ccomponent_v1::undo()
{
    mark_scope mark(undoing);
    // At the oldest entry nothing happens, though the mark is still set and cleared.
    if (history.current() > history.oldest()) {
        history.move_to(history.current() - 1);
        set_state(history.entry(history.current()), false);
    }
}

void ccomponent_v1::redo()
{
    mark_scope mark(redoing);
    if (history.current() < history.newest()) {
        history.move_to(history.current() + 1);
        set_state(history.entry(history.current()), false);
    }
}

void ccomponent_v1::set_history_position(std::int32_t position)
{
    if (position == history.current()) return;
    // The mark is chosen by direction: undoing for an earlier position, redoing for a later one.
    mark_scope mark(position < history.current() ? undoing : redoing);
    // A position the ring does not hold changes nothing. Unlike undo and redo, the state loads
    // before the position moves.
    if (history.holds(position)) {
        set_state(history.entry(position), false);
        history.move_to(position);
    }
}

void ccomponent_v1::clear_history() { history.clear(); }

}  // namespace zt1
