/*
 * Answers whether a Secret Service can be reached on the D-Bus session bus. If it can, stores and
 * looks up passwords through libsecret under one schema keyed by a single string attribute. The
 * check never starts a bus: it first looks for a bus address or socket, then asks the bus daemon
 * whether the service name has an owner or can be activated. The answer is computed once and
 * cached, and StoreSecret and LookupSecret fail without touching libsecret when it is false.
 */
#include "platform/SecretService.h"

#include <cstdlib>
#include <mutex>
#include <sys/stat.h>

#include <gio/gio.h>
#include <libsecret/secret.h>

namespace {

constexpr char kServiceName[] = "org.freedesktop.secrets";
constexpr int kBusTimeoutMs = 3000;

const SecretSchema* Schema()
{
    // The attribute array ends with an entry whose name is null. The trailing zero and null
    // members fill the schema's remaining fields.
    static const SecretSchema schema = {
        "org.zelk3.Password",
        SECRET_SCHEMA_NONE,
        {{"zelk3-id", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// A session bus we may use without starting one: GLib would otherwise launch
// a bus of its own for an X session that has none.
bool SessionBusPresent()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && *runtime &&
           ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool BusAnswerHolds(GDBusConnection* bus, const char* method, GVariant* arguments,
                    bool (*holds)(GVariant*))
{
    GError* error = nullptr;
    // A synchronous call to the bus daemon. An error or no reply within kBusTimeoutMs counts as
    // false, so each check can block for up to that long.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        arguments, nullptr, G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    const bool result = holds(reply);
    g_variant_unref(reply);
    return result;
}

bool ServiceOnBus()
{
    if (!SessionBusPresent())
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    const bool owned = BusAnswerHolds(
        bus, "NameHasOwner", g_variant_new("(s)", kServiceName), [](GVariant* reply) {
            gboolean has = FALSE;
            g_variant_get(reply, "(b)", &has);
            return has == TRUE;
        });
    // The list of activatable names is fetched only when the name has no owner, to see whether the
    // bus could start the service on demand.
    const bool available =
        owned || BusAnswerHolds(bus, "ListActivatableNames", nullptr, [](GVariant* reply) {
            GVariantIter* names = nullptr;
            const gchar* name = nullptr;
            bool found = false;
            g_variant_get(reply, "(as)", &names);
            while (!found && g_variant_iter_next(names, "&s", &name))
                found = g_strcmp0(name, kServiceName) == 0;
            g_variant_iter_free(names);
            return found;
        });
    g_object_unref(bus);
    return available;
}

} // namespace

bool SecretServiceAvailable()
{
    static std::once_flag once;
    static bool available = false;
    // call_once makes concurrent first callers wait for the single check. Later changes on the bus
    // are not seen.
    std::call_once(once, [] { available = ServiceOnBus(); });
    return available;
}

bool StoreSecret(const std::string& id, const std::string& label, const std::string& secret)
{
    if (!SecretServiceAvailable())
        return false;
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   secret.c_str(), nullptr, &error, "zelk3-id", id.c_str(), nullptr);
    g_clear_error(&error);
    return stored == TRUE;
}

std::optional<std::string> LookupSecret(const std::string& id)
{
    if (!SecretServiceAvailable())
        return std::nullopt;
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(Schema(), nullptr, &error, "zelk3-id", id.c_str(), nullptr);
    g_clear_error(&error);
    if (!found)
        return std::nullopt;
    std::string secret(found);
    secret_password_free(found);
    return secret;
}
