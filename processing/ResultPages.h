#pragma once
// The pages (queue items) behind a store's rows, as the bulk commands of the
// result views need them: which pages lie on given domains or under a URL
// prefix, lowering a page's count of added results, and sending a page back
// to be scanned again. Everything goes through the queue the result store
// services know; a page the queue no longer holds is passed over.
// Free functions; called without a store lock held.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

using PageSet = std::unordered_set<std::uint32_t>;

// The pages of candidates whose items lie on the domain of one of selected.
PageSet PagesOnSameDomains(const PageSet& candidates, const PageSet& selected);
// The pages of candidates whose item's domain is the prefix's host and whose
// URL begins with the prefix, ignoring case.
PageSet PagesUnderPrefix(const PageSet& candidates, const std::wstring& urlPrefix);

// Lowers each page's count of added results by its number of removed rows,
// not below 0.
void LowerAddedResults(const std::unordered_map<std::uint32_t, int>& removedPerPage);
// Clears the page's found counts and puts it back to waiting.
bool SendPageBack(std::uint32_t page);
