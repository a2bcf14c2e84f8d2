/* The C interface of external parser libraries: shared objects in
 * "Zelk3/parsers/" of the per-user data folder that a scheme step names to
 * match its pattern in place of the built-in regular expressions.
 *
 * A library exports two functions by these names:
 *   "GetExternalParser"     ZelkGetExternalParserFn
 *   "FreeExternalVariables" ZelkFreeExternalVariablesFn
 * Both must exist or the library is not used. The program calls
 * GetExternalParser(function name, table) once per step that names the
 * library; the library fills the step's table and answers nonzero when it
 * did. Texts are UTF-16 (char16_t), counted, not necessarily terminated.
 *
 * Threads: a filled table's match may be called from several parsing threads
 * at once, each with its own compiled handle; compile and the two frees come
 * from one thread per handle. The library owns what its calls allocate and
 * releases it in the matching free call.
 */
#ifndef ZELK_EXTERNAL_PARSER_H
#define ZELK_EXTERNAL_PARSER_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One text: length in UTF-16 units. */
typedef struct ZelkExternalText
{
    const char16_t* text;
    size_t length;
} ZelkExternalText;

/* One match: group 0 (the whole match) first, then the groups in order. */
typedef struct ZelkExternalMatch
{
    ZelkExternalText* groups;
    size_t groupCount;
} ZelkExternalMatch;

/* The counted array of matches that match fills and free matches releases.
 * The caller hands it in zeroed; "owner" is the library's own bookkeeping. */
typedef struct ZelkExternalMatches
{
    ZelkExternalMatch* matches;
    size_t count;
    void* owner;
} ZelkExternalMatches;

/* Asked between matches; nonzero means the parse is being stopped and match
 * should give up (answering 0). */
typedef struct ZelkExternalStop
{
    int32_t (*isStopped)(const void* context);
    const void* context;
} ZelkExternalStop;

/* Fills matches with every match of the compiled pattern in input; nonzero on
 * success. */
typedef int32_t (*ZelkExternalMatchFn)(void* compiled, const char16_t* input, size_t inputLength,
                                       const ZelkExternalStop* stop, ZelkExternalMatches* matches);
typedef void (*ZelkExternalFreeMatchesFn)(ZelkExternalMatches* matches);
/* Compiles pattern into *compiled; nonzero on success. */
typedef int32_t (*ZelkExternalCompileFn)(const char16_t* pattern, size_t patternLength,
                                         void** compiled);
/* Releases *compiled and sets it to null. */
typedef void (*ZelkExternalFreeCompiledFn)(void** compiled);

/* The six entries a step keeps; the first and fourth are the library's own
 * and never called by the program. */
typedef struct ZelkExternalTable
{
    void* reserved1;
    ZelkExternalMatchFn match;
    ZelkExternalFreeMatchesFn freeMatches;
    void* reserved4;
    ZelkExternalCompileFn compile;
    ZelkExternalFreeCompiledFn freeCompiled;
} ZelkExternalTable;

/* functionName picks what the library offers; *table points at the step's
 * table, which the library fills. Nonzero when it did. */
typedef int32_t (*ZelkGetExternalParserFn)(const char16_t* functionName, size_t nameLength,
                                           ZelkExternalTable** table);
/* Releases whatever the library keeps between calls. */
typedef void (*ZelkFreeExternalVariablesFn)(void);

#define ZELK_EXTERNAL_GET_PARSER "GetExternalParser"
#define ZELK_EXTERNAL_FREE_VARIABLES "FreeExternalVariables"

#ifdef __cplusplus
}
#endif

#endif /* ZELK_EXTERNAL_PARSER_H */
