// The version of this build. The version resource of the Windows program states the same
// text as its FileVersion; builds without the resource use this one.
#pragma once

#define KARV_VERSION_TEXT "1.00.00"
