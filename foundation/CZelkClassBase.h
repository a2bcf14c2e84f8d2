#pragma once
// Base of the engine's named objects (queue, result stores, filters, parsers,
// expression steps, formulas, transports). The name is what the named-object
// registry files the object under. Objects are deleted through Release.
#include <string>

class CZelkClassBase
{
public:
    explicit CZelkClassBase(std::wstring name = {}) : m_name(std::move(name)) {}
    CZelkClassBase(const CZelkClassBase&) = delete;
    CZelkClassBase& operator=(const CZelkClassBase&) = delete;

    const std::wstring& GetName() const { return m_name; }

    virtual void Release() { delete this; }
    virtual void Initialize() {}
    virtual void Reset() {}

protected:
    virtual ~CZelkClassBase() = default;

private:
    std::wstring m_name;
};

// Deleter for holding a CZelkClassBase in a std::unique_ptr.
struct ZelkRelease
{
    void operator()(CZelkClassBase* object) const
    {
        if (object)
            object->Release();
    }
};
