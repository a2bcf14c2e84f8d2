#pragma once
// The desktop's secret store: the Secret Service that GNOME Keyring, KWallet
// and KeePassXC offer on the session bus. Secrets are found by an id of ours.
// Every call answers at once, with "no store", when the session has no bus
// or no such service; nothing here starts one.
#include <optional>
#include <string>

// Whether a secret service is running or can be started on the session bus.
// Asked once per run.
bool SecretServiceAvailable();

// Keeps secret (UTF-8) under id with a label the store's own manager shows.
// False when there is no store or it refused (a locked keyring the user did
// not open).
bool StoreSecret(const std::string& id, const std::string& label, const std::string& secret);

// The secret kept under id; none when there is no store or no such secret.
std::optional<std::string> LookupSecret(const std::string& id);
