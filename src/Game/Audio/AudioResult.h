#pragma once
// The result codes of the sound layer and their texts. 0 is success; every failing call
// of the layer returns one of the others.

#include <cstdint>

enum AudioResult : int32_t
{
    AUDIO_OK = 0,
    AUDIO_ERR_INVALID_HANDLE = 1,
    AUDIO_ERR_INVALID_PARAM = 2,
    AUDIO_ERR_NOT_INITIALIZED = 3,
    AUDIO_ERR_OUTPUT = 4,
    AUDIO_ERR_MEMORY = 5,
    AUDIO_ERR_FILE_NOT_FOUND = 6,
    AUDIO_ERR_FILE_BAD = 7,
    AUDIO_ERR_BANK_ALREADY_LOADED = 8,
    AUDIO_ERR_EVENT_NOT_FOUND = 9,
    AUDIO_ERR_STRIP_NOT_FOUND = 10,
    AUDIO_ERR_DECODE = 11,
    AUDIO_ERR_INVALID_ID = 12,
    AUDIO_ERR_TOO_MANY_INSTANCES = 13,
    AUDIO_RESULT_COUNT
};

// The text of a result code; "Unknown error." for a code the layer does not have.
const char* AudioErrorString(int32_t result);
