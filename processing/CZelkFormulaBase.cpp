/*
 * Supplies the default empty key text and derives the 32-bit key as its CRC-32.
 */
#include "processing/CZelkFormulaBase.h"

#include "foundation/Checksums.h"

std::wstring CZelkFormulaBase::KeyText(const ResultFields& /*fields*/) const
{
    return {};
}

std::uint32_t CZelkFormulaBase::Evaluate(const ResultFields& fields) const
{
    return Crc32OfText(KeyText(fields));
}
