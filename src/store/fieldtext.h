// The text of any field or computed column of a record, as the lists and the sorts use it.
#pragma once

#include <cstdint>

#include "store/dictionary.h"
#include "store/tabdata.h"

// The text of field felt (0-based) of record rec, or of the computed column felt (>= 200),
// in one static buffer that the next call overwrites (a computed column through the computed
// columns' services, store/services.h); "" when the record does not exist.
// References are followed to field 1 of the referred record when folgRef is set.
const char* FieldValueText(void* ctx, const TabDef* def, const TabData* data, int felt,
                           uint32_t rec, int32_t ctx2, int32_t ctx3, int32_t ctx4, bool folgRef);

// The computed columns whose text can be a negative number: 257, 308-335 and 354.
bool IsSignedCalcField(int felt);

// True when the remark lines of two events, each joined end to end (at most 255
// characters), differ.
bool CompareKeyStrings(const char* const* linesA, int countA, const char* const* linesB,
                       int countB);
