#pragma once
// The key formula of a result type with one unique field: that field's text,
// lower-cased unless case counts, with the removal characters taken out and,
// when maxrsymb is set, only its last maxrsymb characters kept; so that
// "+49 (30) 123-45" and "4930 12345" can be the same phone number.
#include "foundation/CSectionDebug.h"
#include "processing/CZelkFormulaBase.h"

class CZelkSimpleFormula : public CZelkFormulaBase
{
public:
    explicit CZelkSimpleFormula(std::wstring name) : CZelkFormulaBase(std::move(name)) {}

    std::wstring KeyText(const ResultFields& fields) const override;

    void SetField(int index);
    // Nonzero low byte: compare with case.
    void SetCase(int flag);
    // Every occurrence of each of these characters is dropped.
    void SetRemoveSymbols(const std::wstring& characters);
    // 0 keeps the whole text; a negative count keeps nothing.
    void SetMaxRightSymbols(int count);

private:
    mutable CSectionDebug m_cs{L"CZelkSimpleFormula::m_cs"};
    std::wstring m_removeSymbols;
    int m_maxRightSymbols = 0;
    int m_field = 0;
    int m_case = 0;
};
