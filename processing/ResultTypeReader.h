#pragma once
// Reading one "Result" element of the schemes document: the layout and key
// of a result type, checked against what is registered, then applied to its
// store ("<alias>.Result") and key formula ("<alias>.Result.Formula").
//
// Called by the schemes loader while no run is active.
#include <pugixml.hpp>

#include <string>
#include <vector>

struct ResultTypeDefinition
{
    pugi::xml_node element;
    std::wstring storeName;
    std::wstring formulaName;
    std::wstring window;
    int fieldCount = 0;
    int linkField = -1; // the last "isurl" field; -1 none
    std::vector<int> uniqueFields;
    bool caseSensitive = false;
    std::wstring removeSymbols;
    int maxRightSymbols = 0;
};

// The definition of element; false with a failure text when it cannot be a
// result type (no unique field, or too many).
bool ReadResultType(pugi::xml_node element, ResultTypeDefinition& type, std::wstring& failure);

// False with a failure text when applying the definition would break what is
// registered: its names taken by objects of another kind, or a store that
// holds rows asked to change its fields.
bool CheckResultType(const ResultTypeDefinition& type, std::wstring& failure);

// Creates or refreshes the store and replaces its formula; the store's rows
// stay. The definition has passed CheckResultType.
void ApplyResultType(const ResultTypeDefinition& type);
