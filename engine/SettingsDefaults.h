#pragma once
// A table of settings defaults and its registration in a store, shared by
// the application and the project defaults. At start, before any engine
// thread reads a setting.
#include <span>

class CZelkSettings;

struct SETTING_DEFAULT
{
    enum Kind
    {
        Text,
        Number,
        Bool,
        ScrambledText
    };

    const wchar_t* name;
    Kind kind;
    int number;          // Number, Bool
    const wchar_t* text; // Text, ScrambledText
};

constexpr SETTING_DEFAULT TextDefault(const wchar_t* name, const wchar_t* text)
{
    return {name, SETTING_DEFAULT::Text, 0, text};
}

constexpr SETTING_DEFAULT NumberDefault(const wchar_t* name, int number)
{
    return {name, SETTING_DEFAULT::Number, number, nullptr};
}

constexpr SETTING_DEFAULT BoolDefault(const wchar_t* name, bool value)
{
    return {name, SETTING_DEFAULT::Bool, value ? 1 : 0, nullptr};
}

// Registers each default in the table's order, then makes the current values
// a copy of the defaults.
void RegisterDefaults(CZelkSettings& store, std::span<const SETTING_DEFAULT> defaults);
