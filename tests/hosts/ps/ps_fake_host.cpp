/*
 * Runs a filter module as a host would: the constructor registers this host and its handle heap in
 * globals, so the C callbacks reach its state, and binds the document. Each call refills the
 * filter record from the offer flags and state before calling the entry point. run sequences the
 * selectors and turns the descriptor the filter leaves behind into the recorded action, which
 * repeat_run feeds back. The destructor frees the data word and clears both globals.
 */
#include "tests/hosts/ps/ps_fake_host.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/pssdk/ps_status_codes.h"

namespace zt1::test {
namespace {

ps_fake_host* active_host = nullptr;

void progress_proc(std::int32_t done, std::int32_t total)
{
    // Progress reports that arrive while no host runs are dropped.
    if (active_host) active_host->state().progress.emplace_back(done, total);
}

}  // namespace

void ps_host_state::report_misuse(const std::string& what)
{
    misuse.push_back(what);
    log.add("misuse: " + what);
}

ps_fake_host::ps_fake_host(const std::string& module_path) : module_(module_path)
{
    // Checked in the body, after state_ and module_ are built, so a second host throws without
    // touching the running host's globals.
    if (active_host) throw std::runtime_error("ps_fake_host: another host is running");
    active_host = this;
    ps_set_active_heap(&state_.handles);
    state_.handles.on_misuse = [this](const std::string& what) { state_.report_misuse(what); };
    state_.handles.on_call = [this](const std::string& what) { state_.log.add(what); };
    state_.binding.bind(state_.document);
}

ps_fake_host::~ps_fake_host()
{
    // The module goes with module_ (after this body); the data word is plain
    // C memory of the filter.
    if (free_data_word && data_ != 0) std::free(reinterpret_cast<void*>(data_));
    ps_set_active_heap(nullptr);
    active_host = nullptr;
}

ps_fake_host& ps_fake_host::active()
{
    if (!active_host) throw std::logic_error("no fake Photoshop host is running");
    return *active_host;
}

bool ps_fake_host::has_active() { return active_host != nullptr; }

void ps_fake_host::set_document(ps_document document)
{
    state_.document = std::move(document);
    state_.binding.bind(state_.document);
}

void ps_fake_host::prepare_record()
{
    // Rebuilt before every selector, so flags and suite removals set between calls take effect on
    // the next call; record_.parameters is left as the filter set it.
    platform_data_.hwnd = parent_window;
    record_.progressProc = progress_proc;
    record_.handleProcs = state_.handles.procs();
    record_.platformData = offer_platform_data ? &platform_data_ : nullptr;
    descriptor_parameters_.descriptorParametersVersion = 1;
    descriptor_parameters_.readDescriptorProcs =
        offer_read_descriptor_procs ? ps_fake_read_descriptor_procs() : nullptr;
    descriptor_parameters_.writeDescriptorProcs =
        offer_write_descriptor_procs ? ps_fake_write_descriptor_procs() : nullptr;
    record_.descriptorParameters = offer_descriptor_parameters ? &descriptor_parameters_ : nullptr;
    record_.sSPBasic = state_.basic_suite_missing ? nullptr : ps_fake_basic_suite();
    record_.documentInfo = state_.binding.description();
}

std::int16_t ps_fake_host::call(std::int16_t selector)
{
    prepare_record();
    state_.log.add("selector " + std::to_string(selector));
    std::int16_t result = 0;
    module_.entry()(selector, &record_, &data_, &result);
    state_.log.add("selector " + std::to_string(selector) + " -> " + std::to_string(result));
    return result;
}

std::int16_t ps_fake_host::about()
{
    // The About call gets its own record rather than the filter record, and is logged as selector
    // 0, so selectors() lists it as 0.
    AboutRecord about{};
    platform_data_.hwnd = parent_window;
    about.platformData = offer_platform_data ? &platform_data_ : nullptr;
    about.sSPBasic = state_.basic_suite_missing ? nullptr : ps_fake_basic_suite();
    state_.log.add("selector 0");
    std::int16_t result = 0;
    module_.entry()(filterSelectorAbout, &about, &data_, &result);
    state_.log.add("selector 0 -> " + std::to_string(result));
    return result;
}

std::int16_t ps_fake_host::run(const ps_run_options& options)
{
    state_.binding.bind(state_.document);
    // make_descriptor ignores fail_new, so the play descriptor exists even while allocations are
    // made to fail.
    const Handle play = options.play ? state_.handles.make_descriptor(*options.play) : nullptr;
    descriptor_parameters_.descriptor = play;
    descriptor_parameters_.playInfo = options.play_info;
    descriptor_parameters_.recordInfo = options.record_info;

    std::int16_t result = 0;
    if (options.parameters) result = call(filterSelectorParameters);
    if (result == 0) result = call(filterSelectorPrepare);
    if (result == 0) result = call(filterSelectorStart);
    if (result == 0) {
        result = call(filterSelectorFinish);
        const Handle written = descriptor_parameters_.descriptor;
        // Only a handle whose block carries a descriptor becomes the recorded action; its dialog
        // flag is set when Parameters ran or the dialog was to be shown.
        if (const ps_descriptor* d = state_.handles.descriptor(written))
            recorded_ = ps_recorded_action{*d, options.parameters || options.play_info == plugInDialogDisplay};
    }
    // Photoshop owns both the handle it gave and the one it got back.
    state_.handles.dispose_if_live(descriptor_parameters_.descriptor);
    // If the filter handed back the play handle itself, the first disposal already removed it and
    // this one does nothing.
    state_.handles.dispose_if_live(play);
    descriptor_parameters_.descriptor = nullptr;
    return result;
}

std::int16_t ps_fake_host::menu_run() { return run(ps_run_options{}); }

std::int16_t ps_fake_host::repeat_run()
{
    ps_run_options options;
    options.parameters = false;
    options.play_info = plugInDialogDontDisplay;
    // With nothing recorded, the run gets no descriptor at all.
    if (recorded_) options.play = recorded_->descriptor;
    return run(options);
}

std::int16_t ps_fake_host::replay(const ps_recorded_action& action, bool dialog)
{
    ps_run_options options;
    options.parameters = false;
    options.play = action.descriptor;
    options.play_info = dialog ? plugInDialogDisplay : plugInDialogDontDisplay;
    return run(options);
}

std::vector<std::int16_t> ps_fake_host::selectors() const
{
    std::vector<std::int16_t> called;
    for (const std::string& line : state_.log.entries())
        if (line.rfind("selector ", 0) == 0 && line.find("->") == std::string::npos)
            called.push_back(static_cast<std::int16_t>(std::stoi(line.substr(9))));
    return called;
}

}  // namespace zt1::test
