#pragma once
// The start links of a project that starts from a search rather than from
// one address: the people search's first result pages and the keyword
// searches through the search engines. Pure functions; any thread.
#include <functional>
#include <random>
#include <string>
#include <vector>

// The people search's start links for city (form-encoded already) and the
// state's code: "usageo://bsearch?FirstName=&LastName=" with a last name
// made of a consonant and a vowel, then "&City=", city, "&State=", code.
// Up to kPeopleSearchLinks of them, all different, the letter pairs drawn
// with random.
constexpr std::size_t kPeopleSearchLinks = 50;
std::vector<std::wstring> PeopleSearchStartLinks(const std::wstring& city,
                                                 const std::wstring& stateCode,
                                                 std::mt19937& random);

// The address of a search for phrase with the engine of that id; empty when
// there is no such engine.
using SearchUrlBuilder = std::function<std::wstring(int engineId, const std::wstring& phrase)>;

// One link per phrase (each non-empty line of phrases, trimmed) and engine
// (each "|"-separated id of engines, in order; a token that is no number
// other than 0 is passed over, as is an engine buildUrl does not know).
std::vector<std::wstring> SearchStartLinks(const std::wstring& engines,
                                           const std::wstring& phrases,
                                           const SearchUrlBuilder& buildUrl);
