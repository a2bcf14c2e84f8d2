#pragma once
// Whether a name of the registry of named objects may be used for an object
// of kind T: free, or already holding a T.
#include "engine/CZelkManagerBase.h"

#include <string>

template <class T> bool IsNameFreeFor(const std::wstring& name)
{
    CZelkClassBase* any = nullptr;
    T* typed = nullptr;
    return !theZelkManager.Lookup(name, any) || theZelkManager.Lookup(name, typed);
}
