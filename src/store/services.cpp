/*
 * Fills the store's service record by position, so the values must follow the field order of
 * StoreServices. UsendteBegPost joins two counters into one callback.
 */
#include "store/services.h"

#include "store/sidelogs.h"
#include "store/changes.h"
#include "store/convert.h"
#include "store/reorg.h"
#include "store/slskoder.h"

namespace {

void UsendteBegPost(uint32_t* beg, uint32_t* post)
{
    *beg = UsendteBeg();
    *post = UsendtePost();
}

}  // namespace

const StoreServices StoreServices::kStandard = {
    ::RebuildTab, ::CreatePlaceholderRecs, ::RunVersionConverters, UsendteBegPost, ::InitSlsKoder, LogStdErrText,
    nullptr, nullptr, nullptr, nullptr,
};
