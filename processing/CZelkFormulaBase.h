#pragma once
// Base of the key formulas of the result stores. A formula reduces the unique
// fields of a result to a normalised text: two results are the same result
// exactly when their key texts are equal. The 32-bit key kept with a row is
// the CRC-32 of that text (of its UTF-16LE bytes); equal keys alone do not
// make two results the same, since different texts may share a CRC.
//
// The registry owns formulas; a store only uses its formula. Threads: the
// keys may be asked from several threads at once while a setter runs.
#include "foundation/CZelkClassBase.h"
#include "processing/ResultFields.h"

#include <cstdint>
#include <string>

class CZelkFormulaBase : public CZelkClassBase
{
public:
    // The normalised text of the result's unique fields; empty means the
    // result has no key and is not stored. Empty here.
    virtual std::wstring KeyText(const ResultFields& fields) const;

    // The CRC-32 of KeyText; 0 for no key.
    std::uint32_t Evaluate(const ResultFields& fields) const;

protected:
    explicit CZelkFormulaBase(std::wstring name) : CZelkClassBase(std::move(name)) {}
};
