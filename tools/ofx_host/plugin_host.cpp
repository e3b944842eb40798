/*
 * Runs one OpenFX host per process: the constructor claims a process-wide pointer and the
 * destructor gives it back, and suite calls without a handle, as well as the plug-in's fetchSuite,
 * reach the host through current(). The plug-in's calls flow from its mainEntry through
 * send_action, which logs each action with its status. Tests drive the order load, describe,
 * describe_in_context, new_instance, create_instance, then render or instance_changed, then
 * destroy_instance, with logic_error thrown when a step's precondition is missing. Images and
 * memory handed to the plug-in are tracked in maps under mutex_, so tests can count what was never
 * released.
 */
#include "tools/ofx_host/plugin_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/ofx/ofx_interact.h"
#include "platform/ofx/ofx_memory.h"
#include "platform/ofx/ofx_message.h"
#include "platform/ofx/ofx_multithread.h"
#include "platform/ofx/ofx_property.h"
#include "tools/ofx_host/image_effect_suite.h"
#include "tools/ofx_host/interact_suite.h"
#include "tools/ofx_host/memory_suite.h"
#include "tools/ofx_host/message_suite.h"
#include "tools/ofx_host/multithread_suite.h"
#include "tools/ofx_host/parameter_suite.h"
#include "tools/ofx_host/property_suite.h"

namespace zt1::ofxhost {
namespace {

// Atomic so the constructor's compare-exchange lets exactly one host claim the slot even when
// hosts are made on several threads.
std::atomic<plugin_host*> current_host{nullptr};

// The capabilities a plug-in reads through the property suite: RGBA only, the filter and general
// contexts, byte, short and float depths, tiles and multi-resolution on, overlays and animation of
// string, choice, boolean and custom parameters off.
void declare_host_properties(property_set& p, const host_config& config)
{
    p.declare_string(kOfxPropType, {kOfxTypeImageEffectHost});
    p.declare_string(kOfxPropName, {config.name});
    p.declare_string(kOfxPropLabel, {config.label});
    p.declare_int(kOfxPropAPIVersion, {1, 4});
    p.declare_int(kOfxPropVersion, {1, 0, 0});
    p.declare_string(kOfxPropVersionLabel, {"1.0"});
    p.declare_int(kOfxImageEffectHostPropIsBackground, {0});
    p.declare_int(kOfxImageEffectPropSupportsOverlays, {0});
    p.declare_int(kOfxImageEffectPropSupportsMultiResolution, {1});
    p.declare_int(kOfxImageEffectPropSupportsTiles, {1});
    p.declare_int(kOfxImageEffectPropTemporalClipAccess, {0});
    p.declare_string(kOfxImageEffectPropSupportedComponents, {kOfxImageComponentRGBA});
    p.declare_string(kOfxImageEffectPropSupportedContexts,
                     {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral});
    p.declare_string(kOfxImageEffectPropSupportedPixelDepths, {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat});
    p.declare_int(kOfxImageEffectPropSupportsMultipleClipDepths, {0});
    p.declare_int(kOfxImageEffectPropSupportsMultipleClipPARs, {0});
    p.declare_int(kOfxImageEffectPropSetableFrameRate, {0});
    p.declare_int(kOfxImageEffectPropSetableFielding, {0});
    p.declare_int(kOfxImageEffectInstancePropSequentialRender, {0});
    p.declare_int(kOfxParamHostPropSupportsCustomInteract, {0});
    p.declare_int(kOfxParamHostPropSupportsStringAnimation, {0});
    p.declare_int(kOfxParamHostPropSupportsChoiceAnimation, {0});
    p.declare_int(kOfxParamHostPropSupportsBooleanAnimation, {0});
    p.declare_int(kOfxParamHostPropSupportsCustomAnimation, {0});
    p.declare_int(kOfxParamHostPropMaxParameters, {-1});
    p.declare_int(kOfxParamHostPropMaxPages, {0});
    p.declare_int(kOfxParamHostPropPageRowColumnCount, {0, 0});
}

// fmt's shortest form, so a time of 2.5 becomes "2.5" in image identifiers.
std::string time_text(double time) { return fmt::format("{}", time); }

}  // namespace

// ofx_host_ takes host_properties_'s handle in the initialiser list, which works because
// host_properties_ is declared before ofx_host_ and so is built first.
plugin_host::plugin_host(host_config config)
    : config_(std::move(config)), host_properties_("host"), ofx_host_{host_properties_.handle(), fetch_suite_entry}
{
    plugin_host* expected = nullptr;
    // On failure the constructor throws before declaring anything, and since no destructor runs,
    // the other host stays current.
    if (!current_host.compare_exchange_strong(expected, this))
        throw std::logic_error("only one OpenFX host may exist at a time");
    declare_host_properties(host_properties_, config_);
}

// destroy_instance erases each instance, so this loop ends, destroying instances newest first.
plugin_host::~plugin_host()
{
    while (!instances_.empty()) destroy_instance(*instances_.back());
    // An explicit unload() earlier is not repeated.
    if (plugin_ && !unloaded_) unload();
    // The plug-in record lives in the module's memory, so the pointer is dropped before the binary
    // is closed; current_host is cleared last so suite calls made during these steps still find
    // the host.
    plugin_ = nullptr;
    binary_.reset();
    current_host = nullptr;
}

plugin_host* plugin_host::current() { return current_host.load(); }

// Static because OfxHost's fetchSuite is a bare function pointer with no user data; a host handle
// other than this host's property set gets null.
const void* plugin_host::fetch_suite_entry(OfxPropertySetHandle host, const char* name, int version)
{
    auto* self = current();
    if (!self || host != self->host_properties_.handle()) return nullptr;
    return self->fetch_suite(name, version);
}

const void* plugin_host::fetch_suite(const char* name, int version)
{
    // Logged before the checks, so refused fetches appear in the log as well.
    log_.add(fmt::format("fetchSuite {} {}", name ? name : "(null)", version));
    // Only version 1 of any suite is offered, and each suite is null when its config flag is off.
    if (!name || version != 1) return nullptr;
    const std::string suite = name;
    if (suite == kOfxPropertySuite) return config_.property_suite ? property_suite() : nullptr;
    if (suite == kOfxImageEffectSuite) return config_.image_effect_suite ? image_effect_suite() : nullptr;
    if (suite == kOfxParameterSuite) return config_.parameter_suite ? parameter_suite() : nullptr;
    if (suite == kOfxMemorySuite) return config_.memory_suite ? memory_suite() : nullptr;
    if (suite == kOfxMultiThreadSuite) return config_.multithread_suite ? multithread_suite() : nullptr;
    if (suite == kOfxMessageSuite) return config_.message_suite ? message_suite() : nullptr;
    if (suite == kOfxInteractSuite) return config_.interact_suite ? interact_suite() : nullptr;
    return nullptr;
}

OfxStatus plugin_host::load(const std::string& path)
{
    if (binary_) throw std::logic_error("a plug-in is loaded already");
    // The binary stays local until every check passes, so a throw closes it through unique_ptr and
    // leaves binary_ empty for another attempt.
    auto binary = std::make_unique<plugin_binary>(path);
    int count = binary->number_of_plugins();
    log_.add(fmt::format("OfxGetNumberOfPlugins = {}", count));
    if (count < 1) throw load_error(path + " holds no plug-in");
    // Only plug-in 0 is checked and used, even when the binary reports more.
    OfxPlugin* record = binary->plugin(0);
    log_.add("OfxGetPlugin 0");
    if (!record) throw load_error(path + ": OfxGetPlugin(0) returned null");
    if (!record->pluginApi || std::strcmp(record->pluginApi, kOfxImageEffectPluginApi) != 0)
        throw load_error(path + ": plug-in API is not " kOfxImageEffectPluginApi);
    if (record->apiVersion != kOfxImageEffectPluginApiVersion)
        throw load_error(fmt::format("{}: unsupported API version {}", path, record->apiVersion));
    if (!record->pluginIdentifier || !record->setHost || !record->mainEntry)
        throw load_error(path + ": incomplete plug-in record");
    binary_ = std::move(binary);
    plugin_ = record;
    // The plug-in gets the host before any action, as it fetches suites from it during load.
    plugin_->setHost(&ofx_host_);
    return send_action(kOfxActionLoad, nullptr, nullptr, nullptr);
}

const OfxPlugin& plugin_host::plugin() const
{
    if (!plugin_) throw std::logic_error("no plug-in loaded");
    return *plugin_;
}

// Zero when no binary is loaded, without calling into it.
int plugin_host::plugin_count() const { return binary_ ? binary_->number_of_plugins() : 0; }

OfxStatus plugin_host::unload()
{
    // Set before sending, so the destructor will not send unload again even if this action fails.
    unloaded_ = true;
    return send_action(kOfxActionUnload, nullptr, nullptr, nullptr);
}

OfxStatus plugin_host::send_action(const char* action, const void* handle, property_set* in_args,
                                   property_set* out_args)
{
    if (!plugin_) throw std::logic_error("no plug-in loaded");
    // A null argument set is passed on as a null property handle.
    OfxStatus status = plugin_->mainEntry(action, handle, in_args ? in_args->handle() : nullptr,
                                          out_args ? out_args->handle() : nullptr);
    log_.add(fmt::format("action {} = {}", action, status));
    return status;
}

OfxStatus plugin_host::describe()
{
    // Each call makes a new descriptor and drops the previous one; the file path is set before
    // describe so the plug-in can read it there.
    descriptor_ = std::make_unique<effect>(effect_role::plugin_descriptor, "");
    descriptor_->properties().assign(kOfxPluginPropFilePath, std::vector<std::string>{binary_->path()});
    return send_action(kOfxActionDescribe, descriptor_->handle(), nullptr, nullptr);
}

OfxStatus plugin_host::describe_in_context(const std::string& context)
{
    if (!descriptor_) throw std::logic_error("describe first");
    // Appended rather than replaced, so describing a context twice keeps both and lookups find the
    // newer.
    context_descriptors_.push_back(effect::context_descriptor_of(*descriptor_, context));
    property_set in_args("describe in context arguments");
    in_args.declare_string(kOfxImageEffectPropContext, {context});
    return send_action(kOfxImageEffectActionDescribeInContext, context_descriptors_.back()->handle(), &in_args,
                       nullptr);
}

effect& plugin_host::descriptor() const
{
    if (!descriptor_) throw std::logic_error("describe first");
    return *descriptor_;
}

effect& plugin_host::context_descriptor(const std::string& context) const
{
    // Searches newest first, so the latest descriptor for a context wins.
    for (auto it = context_descriptors_.rbegin(); it != context_descriptors_.rend(); ++it)
        if ((*it)->context() == context) return **it;
    throw std::logic_error("no descriptor for context " + context);
}

effect& plugin_host::new_instance(const std::string& context)
{
    // Instances are held by unique_ptr, so the returned reference survives later growth of the
    // vector and stays valid until destroy_instance or the host's destruction.
    instances_.push_back(effect::instance_of(context_descriptor(context)));
    return *instances_.back();
}

OfxStatus plugin_host::create_instance(effect& instance)
{
    return send_action(kOfxActionCreateInstance, instance.handle(), nullptr, nullptr);
}

OfxStatus plugin_host::instance_changed(effect& instance, const std::string& name, const std::string& type,
                                        const std::string& reason, double time)
{
    property_set begin_args("begin instance changed arguments");
    begin_args.declare_string(kOfxPropChangeReason, {reason});
    // The statuses of begin and end are not returned; only the instance changed action's status
    // is.
    send_action(kOfxActionBeginInstanceChanged, instance.handle(), &begin_args, nullptr);
    property_set args("instance changed arguments");
    args.declare_string(kOfxPropType, {type});
    args.declare_string(kOfxPropName, {name});
    args.declare_string(kOfxPropChangeReason, {reason});
    args.declare_double(kOfxPropTime, {time});
    args.declare_double(kOfxImageEffectPropRenderScale, {1.0, 1.0});
    OfxStatus status = send_action(kOfxActionInstanceChanged, instance.handle(), &args, nullptr);
    // End reuses the begin arguments, so it carries the same change reason.
    send_action(kOfxActionEndInstanceChanged, instance.handle(), &begin_args, nullptr);
    return status;
}

OfxStatus plugin_host::render_band(effect& instance, double time, OfxRectI window)
{
    // Always full scale, no field, and neither sequential, interactive nor draft.
    property_set args("render arguments");
    args.declare_double(kOfxPropTime, {time});
    args.declare_string(kOfxImageEffectPropFieldToRender, {kOfxImageFieldNone});
    args.declare_int(kOfxImageEffectPropRenderWindow, {window.x1, window.y1, window.x2, window.y2});
    args.declare_double(kOfxImageEffectPropRenderScale, {1.0, 1.0});
    args.declare_int(kOfxImageEffectPropSequentialRenderStatus, {0});
    args.declare_int(kOfxImageEffectPropInteractiveRenderStatus, {0});
    args.declare_int(kOfxImageEffectPropRenderQualityDraft, {0});
    return send_action(kOfxImageEffectActionRender, instance.handle(), &args, nullptr);
}

OfxStatus plugin_host::render(effect& instance, double time, OfxRectI window, unsigned int threads)
{
    const int rows = window.y2 - window.y1;
    // A window of one row, none, or y2 below y1 is rendered in one call on this thread.
    if (threads <= 1 || rows <= 1) return render_band(instance, time, window);
    // At most one band per row, so no band is empty.
    const int bands = std::min<int>(static_cast<int>(threads), rows);
    std::vector<OfxStatus> statuses(bands, kOfxStatOK);
    std::vector<std::thread> workers;
    for (int b = 0; b < bands; ++b) {
        OfxRectI band = window;
        // Integer division keeps bands contiguous and covering every row: rows 0 to 10 with 3
        // threads give bands 0–3, 3–6 and 6–10.
        band.y1 = window.y1 + rows * b / bands;
        band.y2 = window.y1 + rows * (b + 1) / bands;
        workers.emplace_back(
            [this, &instance, &statuses, b, band, time] { statuses[b] = render_band(instance, time, band); });
    }
    for (auto& w : workers) w.join();
    // Statuses are checked in band order, so the returned failure is the lowest failing band's,
    // not the earliest in time.
    for (OfxStatus s : statuses)
        if (s != kOfxStatOK) return s;
    return kOfxStatOK;
}

OfxStatus plugin_host::destroy_instance(effect& instance)
{
    // The action is sent first so the plug-in still sees a live object; an instance this host does
    // not own gets the action but is not erased.
    OfxStatus status = send_action(kOfxActionDestroyInstance, instance.handle(), nullptr, nullptr);
    auto it = std::find_if(instances_.begin(), instances_.end(), [&](const auto& e) { return e.get() == &instance; });
    if (it != instances_.end()) instances_.erase(it);
    return status;
}

std::vector<effect*> plugin_host::instances() const
{
    // Raw pointers valid until their instance is destroyed.
    std::vector<effect*> list;
    for (const auto& e : instances_) list.push_back(e.get());
    return list;
}

std::vector<host_message> plugin_host::messages() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy under the lock, so callers can read while plug-in threads add messages.
    return messages_;
}

void plugin_host::add_message(host_message message)
{
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
}

OfxStatus plugin_host::get_image(clip& source, double time, const OfxRectD*, OfxPropertySetHandle* image)
{
    *image = nullptr;
    auto buffer = source.image();
    // Fails for a descriptor clip, a clip with no image, or a clip set to fail.
    if (!source.is_instance() || !buffer || source.fail_get_image) return kOfxStatFailed;
    // The region argument is not read; the image always covers the whole buffer.
    auto made = std::make_unique<property_set>("image " + source.name());
    auto& p = *made;
    const OfxRectI b = buffer->bounds();
    p.declare_string(kOfxPropType, {kOfxTypeImage});
    std::string depth = source.depth_override.value_or(buffer->depth());
    // An empty depth, after any override, leaves the pixel-depth property out.
    if (!depth.empty()) p.declare_string(kOfxImageEffectPropPixelDepth, {depth});
    p.declare_string(kOfxImageEffectPropComponents, {kOfxImageComponentRGBA});
    p.declare_string(kOfxImageEffectPropPreMultiplication, {kOfxImageUnPreMultiplied});
    p.declare_double(kOfxImageEffectPropRenderScale, {1.0, 1.0});
    p.declare_double(kOfxImagePropPixelAspectRatio, {1.0});
    p.declare_pointer(kOfxImagePropData, {buffer->data()});
    p.declare_int(kOfxImagePropBounds, {b.x1, b.y1, b.x2, b.y2});
    p.declare_int(kOfxImagePropRegionOfDefinition, {b.x1, b.y1, b.x2, b.y2});
    if (!source.omit_row_bytes) p.declare_int(kOfxImagePropRowBytes, {static_cast<int>(buffer->row_bytes())});
    p.declare_string(kOfxImagePropField, {kOfxImageFieldNone});
    p.declare_string(kOfxImagePropUniqueIdentifier, {source.name() + "@" + time_text(time)});
    // The lock covers only the insertion, so the set is built without holding it.
    std::lock_guard lock(mutex_);
    *image = made->handle();
    // Keyed by its own address, so release_image can find it from the handle; the handle stays
    // valid until released.
    images_.emplace(made.get(), std::move(made));
    return kOfxStatOK;
}

OfxStatus plugin_host::release_image(OfxPropertySetHandle image)
{
    auto* set = from_handle<property_set>(image);
    std::lock_guard lock(mutex_);
    auto it = set ? images_.find(set) : images_.end();
    // An unknown or already released handle gives kOfxStatErrBadHandle; erasing destroys the
    // property set.
    if (it == images_.end()) return kOfxStatErrBadHandle;
    images_.erase(it);
    return kOfxStatOK;
}

std::size_t plugin_host::outstanding_images() const
{
    std::lock_guard lock(mutex_);
    return images_.size();
}

void* plugin_host::allocate(std::size_t bytes)
{
    // A request for zero bytes still gets a distinct non-null block that release accepts; a failed
    // malloc records nothing.
    void* data = std::malloc(bytes ? bytes : 1);
    if (!data) return nullptr;
    std::lock_guard lock(mutex_);
    allocations_[data] = bytes;
    return data;
}

bool plugin_host::release(void* data)
{
    std::lock_guard lock(mutex_);
    auto it = allocations_.find(data);
    // Pointers not from allocate, or already freed, are not freed and give false.
    if (it == allocations_.end()) return false;
    allocations_.erase(it);
    std::free(data);
    return true;
}

std::size_t plugin_host::outstanding_allocations() const
{
    std::lock_guard lock(mutex_);
    return allocations_.size();
}

}  // namespace zt1::ofxhost
