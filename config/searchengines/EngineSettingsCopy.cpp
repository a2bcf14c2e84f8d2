/*
 * Copies the option-selected groups of search settings from copied into engine. Every field
 * outside the chosen groups, including id, name, group and dates, is left as it was.
 */
#include "config/searchengines/EngineSettingsCopy.h"

void PasteEngineSettings(const ZK_SEARCH_ENGINE& copied, const ENGINE_COPY_OPTIONS& options,
                         ZK_SEARCH_ENGINE& engine)
{
    if (options[kCopyHeaders])
        engine.csHTTPHeaders = copied.csHTTPHeaders;
    // Each option covers a whole group: a pattern is copied together with its flags and
    // post-processing flags, so the pasted pattern never keeps the target's old flags.
    if (options[kCopyLinks]) {
        engine.csLinkRegExp = copied.csLinkRegExp;
        engine.uiLinkHTTP = copied.uiLinkHTTP;
        engine.uiLinkRegExpFlag = copied.uiLinkRegExpFlag;
        engine.uiLinkRegExpFlagPostProcess = copied.uiLinkRegExpFlagPostProcess;
    }
    if (options[kCopyPages]) {
        engine.csPagesRegExp = copied.csPagesRegExp;
        engine.uiPagesRegExpFlag = copied.uiPagesRegExpFlag;
        engine.uiPagesRegExpFlagPostProcess = copied.uiPagesRegExpFlagPostProcess;
    }
    if (options[kCopyVariableA]) {
        engine.csVarA_RegExp = copied.csVarA_RegExp;
        engine.uiVarA_Flag = copied.uiVarA_Flag;
        engine.uiVarA_FlagPostProcess = copied.uiVarA_FlagPostProcess;
    }
    if (options[kCopyVariableB]) {
        engine.csVarB_RegExp = copied.csVarB_RegExp;
        engine.uiVarB_Flag = copied.uiVarB_Flag;
        engine.uiVarB_FlagPostProcess = copied.uiVarB_FlagPostProcess;
    }
    // Formulas X and Y are separate options, so one can be pasted without the other.
    if (options[kCopyFormulaX])
        engine.csFormula_X = copied.csFormula_X;
    if (options[kCopyFormulaY])
        engine.csFormula_Y = copied.csFormula_Y;
    if (options[kCopyStringFormat])
        engine.uiStringFormat = copied.uiStringFormat;
}
