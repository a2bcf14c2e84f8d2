#pragma once
// The key formula of a result type with several unique fields: their texts
// joined by TABs (a TAB goes in only once the text is not empty, so leading
// empty fields add nothing), lower-cased unless case counts.
#include "foundation/CSectionDebug.h"
#include "processing/CZelkFormulaBase.h"

#include <vector>

class CZelkMultiplexFormula : public CZelkFormulaBase
{
public:
    explicit CZelkMultiplexFormula(std::wstring name) : CZelkFormulaBase(std::move(name)) {}

    std::wstring KeyText(const ResultFields& fields) const override;

    // The unique fields' indexes, in the order they are joined.
    void SetFields(const std::vector<int>& indexes);
    // Nonzero low byte: compare with case.
    void SetCase(int flag);

private:
    mutable CSectionDebug m_cs{L"CZelkMultiplexFormula::m_cs"};
    std::vector<int> m_fields;
    int m_case = 0;
};
