/*
 * Turns a result code into fixed text through a table indexed by the code itself, with "Unknown
 * error." for codes outside 0 to 13.
 */
#include "Game/Audio/AudioResult.h"

namespace
{
// Entries must follow the order of the AudioResult values: code 10 picks the mixer strip text. A
// new code needs its text at the same position.
const char* const ResultTexts[AUDIO_RESULT_COUNT] = {
    "No errors.",
    "The handle names no live bank, event, instance or mixer strip.",
    "An argument is out of range or missing.",
    "The sound system has not been started.",
    "The sound output could not be opened or used.",
    "Not enough memory.",
    "The file could not be opened.",
    "The file is not a valid sound bank.",
    "The bank is already loaded.",
    "No loaded bank holds the event.",
    "No loaded bank holds the mixer strip.",
    "A sound file could not be decoded.",
    "The text is not a valid identifier.",
    "No more event instances can be made.",
};
} // namespace

const char* AudioErrorString(int32_t result)
{
    if (result < 0 || result >= AUDIO_RESULT_COUNT)
        return "Unknown error.";
    return ResultTexts[result];
}
