#pragma once
// A result store of one field, told apart by that field, for tests that count
// what reaches a store. The store and its formula live as long as this.
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"

#include <memory>

struct OneFieldStore
{
    OneFieldStore() { store->SetFormula(&formula); }

    CZelkResultsBase* operator->() const { return store.get(); }

    CZelkSimpleFormula formula{L"OneField.Result.Formula"};
    std::unique_ptr<CZelkResultsBase, ZelkRelease> store{
        new CZelkResultsBase(L"OneField.Result", 1)};
};
