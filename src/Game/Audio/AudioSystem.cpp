/*
 * Plays events from loaded banks on a limited set of device voices. LoadBankFile fills lists of
 * strips, events and sound files that only grow until destruction, so positions in them serve as
 * lasting references. An event becomes an instance through CreateInstance, Start finds it a voice,
 * Update feeds and watches that voice each frame, and Finish is the common end. Initialize and
 * Release open and close the output while banks and strip levels stay. Strip gains are cached and
 * recomputed when m_stripsDirty is set.
 */
#include "Game/Audio/AudioSystem.h"

#include "Core/IO/GameFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Platform/AudioDecoder.h"

#include <cmath>

namespace
{
// Longest sound decoded in advance: ten minutes at 48 kHz.
constexpr int64_t MaxSampleFrames = 48000LL * 600;
// Largest sound file read.
constexpr size_t MaxSoundFileBytes = 64 << 20;

// Puts the slot number plus one in the low 16 bits and the generation in the high 16: slot 4 in
// generation 3 gives 0x00030005. The plus one keeps 0 free to mean "no instance". Slot indices
// must stay below 65535, or they would spill into the generation.
AudioEventInstance MakeHandle(int32_t index, uint16_t generation)
{
    return (static_cast<uint32_t>(generation) << 16) | static_cast<uint32_t>(index + 1);
}

// Keeps the trailing separator so a file name can be appended directly: "a/b/c.bank" gives "a/b/".
// A path without a separator gives an empty folder, and names are then used as they stand.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

// One sound file as used by any number of events. The same path can have two entries, one mixed
// down to mono for 3D events and one as recorded, because each needs a device buffer of its own.
struct AudioSystem::SoundFile
{
    std::string path;
    bool mono = false;
    // 0 while there is no device buffer. Release deletes the buffer, and LoadSamples makes a new
    // one on demand.
    uint32_t buffer = 0;
    AudioLoadingState state = AUDIO_LOADING_UNLOADED;
    // Streamed files keep their bytes: the decoder reads them while the event plays.
    Vector<char> bytes;
};

// A node of the mixer tree. level and paused are what callers set; gain and heldPaused are derived
// from them by UpdateStrips and are out of date while m_stripsDirty is set.
struct AudioSystem::Strip
{
    AudioStripDef def;
    // Position in m_strips, or -1 for a strip at the top. It is lower than the strip's own
    // position, which UpdateStrips relies on.
    int32_t parent = -1;
    float level = 1.0f;
    bool paused = false;
    // Of the strip and all above it.
    float gain = 1.0f;
    // True when this strip or one above it is paused, so resuming a child does not make it heard
    // under a paused parent.
    bool heldPaused = false;
};

// An event definition with its references resolved to positions in m_strips and m_files.
struct AudioSystem::Event
{
    AudioEventDef def;
    AudioBank bank = 0;
    int32_t strip = -1;
    Vector<int32_t> files;
};

// A reusable slot for one playing of an event. It is freed once it is both released by its owner
// and stopped, in whichever order these happen.
struct AudioSystem::Instance
{
    // Raised each time the slot is freed, so handles from an earlier use no longer match.
    uint16_t generation = 1;
    bool used = false;
    bool released = false;
    int32_t event = -1;
    AudioPlaybackState state = AUDIO_PLAYBACK_STOPPED;
    float volume = 1.0f;
    // Time left of the fade-out, in the unit of Update's dt. It counts only in the stopping state.
    float fadeLeft = 0.0f;
    Audio3DAttributes attributes;
    AudioEventCallback callback = nullptr;
    // Position in m_voices, or -1 when the instance holds none. It mirrors Voice::instance, and
    // the two must be set and cleared together.
    int32_t voice = -1;
    // Grows with each start, which lets TakeVoice tell the older of two equally important sounds.
    uint32_t startOrder = 0;
    // Streams only.
    Platform::AudioDecoder* decoder = nullptr;
    // Tells a stream that has played to its end from one whose queue merely ran dry.
    bool decoderEnded = false;
};

// One device source with its own stream buffers, made by Initialize and reused by one instance
// after another. An instance handle of 0 marks it free.
struct AudioSystem::Voice
{
    uint32_t source = 0;
    uint32_t streamBuffers[StreamBufferCount] = {};
    AudioEventInstance instance = 0;
    bool paused = false;
    // The gain last sent to the device, kept so that Update sends changes only.
    float gain = -1.0f;
};

// Reads the up direction from row 1 and the forward direction from row 2 of the matrix. Scale in
// the matrix is carried over, as nothing is normalised here.
Audio3DAttributes MakeAudio3DAttributes(const Matrix44& transform, const Vector3& velocity)
{
    Audio3DAttributes attributes;
    attributes.position = Matrix44::GetTranslation(transform);
    attributes.velocity = velocity;
    attributes.forward = Matrix44::GetRow(transform, 2);
    attributes.up = Matrix44::GetRow(transform, 1);
    return attributes;
}

AudioSystem::AudioSystem() {}

AudioSystem::~AudioSystem()
{
    // Has to come before the deletes: finishing the sounding instances frees their decoders, and
    // the device buffers are reached through m_files.
    Release();
    for (Instance* instance : m_instances)
        delete instance;
    for (Event* event : m_events)
        delete event;
    for (Strip* strip : m_strips)
        delete strip;
    for (SoundFile* file : m_files)
        delete file;
}

// Starts with Release, so it may be called again to reopen the output. That also means a refused
// voice count or a failed open leaves the system without the output it had before.
AudioResult AudioSystem::Initialize(int32_t voiceCount, bool loopback)
{
    Release();
    if (voiceCount <= 0 || voiceCount > 256)
        return AUDIO_ERR_INVALID_PARAM;
    const bool opened = loopback ? m_device.OpenLoopback(44100) : m_device.Open();
    if (!opened)
    {
        m_outputError = m_device.GetError();
        return AUDIO_ERR_OUTPUT;
    }
    m_voices.resize(static_cast<size_t>(voiceCount));
    for (Voice& voice : m_voices)
    {
        voice.source = m_device.CreateSource();
        for (uint32_t& buffer : voice.streamBuffers)
            buffer = m_device.CreateBuffer();
        // All voices or none: a single missing source closes the output again.
        if (!voice.source)
        {
            m_outputError = "the sound output has too few voices";
            Release();
            return AUDIO_ERR_OUTPUT;
        }
    }
    // Room for one stream buffer of two-channel samples; FillStreamBuffer decodes into it.
    m_streamScratch.resize(static_cast<size_t>(StreamBufferFrames) * 2);
    const Audio3DAttributes listener = MakeAudio3DAttributes(Matrix44(), Vector3());
    SetListenerAttributes(listener);
    // Banks loaded without an output hold their samples now.
    for (size_t i = 0; i < m_bankSamples.size(); ++i)
        if (m_bankSamples[i] == AUDIO_LOADING_LOADED)
            LoadSampleData(static_cast<AudioBank>(i + 1));
    return AUDIO_OK;
}

// Goes from users to resources: instances let go of their voices, voices of their buffers, and
// then the file buffers and the device go. Instances that were not released keep their slots and
// handles, in the stopped state.
AudioResult AudioSystem::Release()
{
    for (size_t i = 0; i < m_instances.size(); ++i)
    {
        Instance* instance = m_instances[i];
        if (instance->used && instance->state != AUDIO_PLAYBACK_STOPPED)
            Finish(*instance, MakeHandle(static_cast<int32_t>(i), instance->generation));
    }
    for (Voice& voice : m_voices)
    {
        m_device.SetSourceBuffer(voice.source, 0);
        m_device.DeleteSource(voice.source);
        for (uint32_t buffer : voice.streamBuffers)
            m_device.DeleteBuffer(buffer);
    }
    m_voices.clear();
    for (SoundFile* file : m_files)
    {
        m_device.DeleteBuffer(file->buffer);
        file->buffer = 0;
        // The decoded samples went with the buffer. Without this reset LoadSamples would return
        // early after the next Initialize and voices would be given buffer 0. The marks in
        // m_bankSamples stay, since Initialize uses them to reload.
        if (file->state == AUDIO_LOADING_LOADED)
            file->state = AUDIO_LOADING_UNLOADED;
    }
    m_device.Close();
    return AUDIO_OK;
}

bool AudioSystem::Render(int16_t* out, int32_t frameCount)
{
    return m_device.Render(out, frameCount);
}

// Reads a whole file and tells a missing file, an unacceptable size and a short read apart. A
// negative size counts as TooLarge, and an empty file is a successful read of no bytes.
AudioSystem::FileRead AudioSystem::ReadFileBytes(const std::string& path, size_t maxBytes, Vector<char>& bytes)
{
    GameFile file;
    file.Open(path.c_str());
    if (!file.IsOpen())
        return FileRead::NotOpened;
    const int32_t size = file.GetSize();
    FileRead result = FileRead::TooLarge;
    if (size >= 0 && static_cast<size_t>(size) <= maxBytes)
    {
        bytes.resize(static_cast<size_t>(size));
        result = size == 0 || file.Read(bytes.data(), 1, size) == size ? FileRead::Read : FileRead::Failed;
    }
    file.Close();
    return result;
}

AudioResult AudioSystem::LoadBankFile(const char* path, AudioBank& bank)
{
    bank = 0;
    // Cleared first, so a non-empty text belongs to this call. A missing path or a bank that is
    // already loaded returns with the text still empty, and the result code alone explains it.
    m_lastBankError.clear();
    if (!path || !*path)
        return AUDIO_ERR_INVALID_PARAM;
    // Compares the paths as text. The same bank under another spelling passes here and is refused
    // below because its strips or events are already known.
    for (const std::string& loaded : m_banks)
        if (loaded == path)
            return AUDIO_ERR_BANK_ALREADY_LOADED;
    Vector<char> bytes;
    switch (ReadFileBytes(path, MaxAudioBankBytes, bytes))
    {
    case FileRead::Read: break;
    case FileRead::NotOpened: m_lastBankError = "the file could not be opened"; return AUDIO_ERR_FILE_NOT_FOUND;
    case FileRead::TooLarge: m_lastBankError = "the bank is too large"; return AUDIO_ERR_FILE_BAD;
    case FileRead::Failed: m_lastBankError = "the bank could not be read"; return AUDIO_ERR_FILE_BAD;
    }
    AudioBankData data;
    if (!ReadAudioBank(bytes.data(), bytes.size(), data, m_lastBankError))
        return AUDIO_ERR_FILE_BAD;

    // Everything is checked against what is loaded before anything is added, so a refused
    // bank leaves the system as it was.
    Set<AudioGUID> added;
    for (const AudioStripDef& strip : data.strips)
    {
        // Strips and events share one identifier space. The set added catches a repeat inside this
        // bank, the other two tests a clash with banks loaded before.
        if (FindStripIndex(strip.guid) >= 0 || m_eventIndex.count(strip.guid) || !added.insert(strip.guid).second)
        {
            m_lastBankError = "strip " + strip.name + " is already loaded";
            return AUDIO_ERR_FILE_BAD;
        }
        if (!IsNullGUID(strip.parent) && FindStripIndex(strip.parent) < 0)
        {
            bool earlier = false;
            // Looks only at strips listed before this one, so a strip naming itself or a later
            // strip as parent is refused. This ordering is what lets UpdateStrips settle the tree
            // in one pass.
            for (const AudioStripDef& other : data.strips)
            {
                if (&other == &strip)
                    break;
                earlier = earlier || other.guid == strip.parent;
            }
            if (!earlier)
            {
                m_lastBankError = "strip " + strip.name + " names a parent that is not defined before it";
                return AUDIO_ERR_FILE_BAD;
            }
        }
    }
    for (const AudioEventDef& event : data.events)
    {
        if (m_eventIndex.count(event.guid) || FindStripIndex(event.guid) >= 0 || !added.insert(event.guid).second)
        {
            m_lastBankError = "event " + event.name + " is already loaded";
            return AUDIO_ERR_FILE_BAD;
        }
        // An event may use a strip of an earlier bank or one from anywhere in this bank, as all
        // strips are added before the events.
        bool stripKnown = FindStripIndex(event.strip) >= 0;
        for (const AudioStripDef& strip : data.strips)
            stripKnown = stripKnown || strip.guid == event.strip;
        if (!stripKnown)
        {
            m_lastBankError = "event " + event.name + " names a strip that is not loaded";
            return AUDIO_ERR_FILE_BAD;
        }
    }

    for (const AudioStripDef& def : data.strips)
    {
        Strip* strip = ENGINE_NEW Strip();
        if (!strip)
            return AUDIO_ERR_MEMORY;
        strip->def = def;
        // A parent from the same bank is found because the strips are added in file order and it
        // is already in m_strips.
        strip->parent = IsNullGUID(def.parent) ? -1 : FindStripIndex(def.parent);
        m_strips.push_back(strip);
    }
    const std::string folder = FolderOf(path);
    for (const AudioEventDef& def : data.events)
    {
        Event* event = ENGINE_NEW Event();
        if (!event)
            return AUDIO_ERR_MEMORY;
        event->def = def;
        // The number this bank is about to get: its path is pushed only at the end, so with two
        // banks loaded the events are marked 3, the same value returned as the handle.
        event->bank = static_cast<AudioBank>(m_banks.size() + 1);
        event->strip = FindStripIndex(def.strip);
        for (const std::string& name : def.files)
        {
            // File names are relative to the bank's folder. Nothing is opened here, so a missing
            // sound file shows up when its samples are loaded or the event starts.
            const int32_t file = FindFile(folder + name, def.is3D);
            if (file >= 0)
                event->files.push_back(file);
        }
        m_eventIndex[def.guid] = static_cast<int32_t>(m_events.size());
        m_events.push_back(event);
    }
    m_banks.push_back(path);
    m_bankSamples.push_back(AUDIO_LOADING_UNLOADED);
    // The new strips need their gain worked out before a voice uses them.
    m_stripsDirty = true;
    bank = static_cast<AudioBank>(m_banks.size());
    return AUDIO_OK;
}

// Returns the existing entry for this path and channel choice or appends one, so events that share
// a file share its samples.
int32_t AudioSystem::FindFile(const std::string& path, bool mono)
{
    for (size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i]->mono == mono && m_files[i]->path == path)
            return static_cast<int32_t>(i);
    SoundFile* file = ENGINE_NEW SoundFile();
    if (!file)
        return -1;
    file->path = path;
    file->mono = mono;
    m_files.push_back(file);
    return static_cast<int32_t>(m_files.size() - 1);
}

// Decodes a whole file into a device buffer. A loaded file returns at once, while one that failed
// before is tried again on each call.
AudioResult AudioSystem::LoadSamples(SoundFile& file)
{
    if (file.state == AUDIO_LOADING_LOADED)
        return AUDIO_OK;
    Vector<char> bytes;
    if (ReadFileBytes(file.path, MaxSoundFileBytes, bytes) != FileRead::Read)
    {
        file.state = AUDIO_LOADING_ERROR;
        return AUDIO_ERR_FILE_NOT_FOUND;
    }
    Platform::AudioDecoder decoder;
    // The frame limit also keeps the casts below in range: 48000 * 600 is 28,800,000 frames, well
    // within 32 bits.
    if (!decoder.Open(bytes.data(), bytes.size()) || decoder.GetFrameCount() > MaxSampleFrames)
    {
        file.state = AUDIO_LOADING_ERROR;
        return AUDIO_ERR_DECODE;
    }
    decoder.SetDownmixToMono(file.mono);
    const int32_t channels = decoder.GetOutputChannels();
    const int32_t frames = static_cast<int32_t>(decoder.GetFrameCount());
    Vector<int16_t> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // The decoder may give fewer frames than it announced, so the buffer is filled with the count
    // actually read.
    const int32_t read = decoder.Read(samples.data(), frames);
    if (read <= 0)
    {
        file.state = AUDIO_LOADING_ERROR;
        return AUDIO_ERR_DECODE;
    }
    if (!file.buffer)
        file.buffer = m_device.CreateBuffer();
    if (!file.buffer || !m_device.FillBuffer(file.buffer, samples.data(), read, channels, decoder.GetSampleRate()))
    {
        file.state = AUDIO_LOADING_ERROR;
        return AUDIO_ERR_OUTPUT;
    }
    file.state = AUDIO_LOADING_LOADED;
    return AUDIO_OK;
}

AudioResult AudioSystem::LoadSampleData(AudioBank bank)
{
    if (bank == 0 || bank > m_banks.size())
        return AUDIO_ERR_INVALID_HANDLE;
    AudioLoadingState& state = m_bankSamples[bank - 1];
    // Marked before the output is checked: Initialize looks for this mark to find the banks whose
    // samples it has to load.
    state = AUDIO_LOADING_LOADED;
    // Without an output there is nothing to hold; the samples load when one opens.
    if (!HasOutput())
        return AUDIO_OK;
    AudioResult result = AUDIO_OK;
    for (const Event* event : m_events)
    {
        // Streamed events are left out; their file is read when they start.
        if (event->def.stream || event->bank != bank)
            continue;
        for (int32_t index : event->files)
        {
            // Goes on after a failure so that one bad file does not cost the bank its other
            // sounds. The first error is the one returned.
            const AudioResult loaded = LoadSamples(*m_files[static_cast<size_t>(index)]);
            if (loaded != AUDIO_OK && result == AUDIO_OK)
                result = loaded;
        }
    }
    if (result != AUDIO_OK)
        state = AUDIO_LOADING_ERROR;
    return result;
}

AudioResult AudioSystem::GetSampleLoadingState(AudioBank bank, AudioLoadingState& state) const
{
    if (bank == 0 || bank > m_banks.size())
    {
        // An unknown bank reads as failed, so a caller polling for the end of loading does not
        // wait for it.
        state = AUDIO_LOADING_ERROR;
        return AUDIO_ERR_INVALID_HANDLE;
    }
    state = m_bankSamples[bank - 1];
    return AUDIO_OK;
}

AudioResult AudioSystem::GetBankPath(AudioBank bank, std::string& path) const
{
    if (bank == 0 || bank > m_banks.size())
        return AUDIO_ERR_INVALID_HANDLE;
    path = m_banks[bank - 1];
    return AUDIO_OK;
}

// Gives the position in m_strips, or -1 for an unknown identifier. Strips are not removed while
// the system lives, so a position can be stored.
int32_t AudioSystem::FindStripIndex(const AudioGUID& id) const
{
    for (size_t i = 0; i < m_strips.size(); ++i)
        if (m_strips[i]->def.guid == id)
            return static_cast<int32_t>(i);
    return -1;
}

AudioResult AudioSystem::GetEvent(const AudioGUID& id, AudioEventDescription& description) const
{
    description = 0;
    auto found = m_eventIndex.find(id);
    if (found == m_eventIndex.end())
        return AUDIO_ERR_EVENT_NOT_FOUND;
    // Position plus one, which leaves 0 for "no event". No generation is needed because events are
    // not removed while the system lives.
    description = static_cast<AudioEventDescription>(found->second + 1);
    return AUDIO_OK;
}

const AudioSystem::Event* AudioSystem::FindEvent(AudioEventDescription description) const
{
    if (description == 0 || description > m_events.size())
        return nullptr;
    return m_events[description - 1];
}

// Resolves a handle or returns null. For 0x00030005 it looks at slot 4 and requires generation 3;
// once that slot has been freed its generation is 4, and the old handle finds nothing even if the
// slot is in use again.
AudioSystem::Instance* AudioSystem::Find(AudioEventInstance handle)
{
    const uint32_t index = handle & 0xffffu;
    if (index == 0 || index > m_instances.size())
        return nullptr;
    Instance* instance = m_instances[index - 1];
    if (!instance->used || instance->generation != (handle >> 16))
        return nullptr;
    return instance;
}

const AudioSystem::Instance* AudioSystem::Find(AudioEventInstance handle) const
{
    return const_cast<AudioSystem*>(this)->Find(handle);
}

// Reserves a slot in the stopped state; a voice is taken only by Start. The slot stays occupied
// until ReleaseInstance, so each handle obtained here must be released or the MaxInstances limit
// is reached in time.
AudioResult AudioSystem::CreateInstance(AudioEventDescription description, AudioEventInstance& handle)
{
    handle = 0;
    if (!FindEvent(description))
        return AUDIO_ERR_INVALID_HANDLE;
    if (!HasOutput())
        return AUDIO_ERR_NOT_INITIALIZED;
    int32_t index = -1;
    if (!m_freeInstances.empty())
    {
        index = m_freeInstances.back();
        m_freeInstances.pop_back();
    }
    else
    {
        if (m_instances.size() >= static_cast<size_t>(MaxInstances))
            return AUDIO_ERR_TOO_MANY_INSTANCES;
        Instance* created = ENGINE_NEW Instance();
        if (!created)
            return AUDIO_ERR_MEMORY;
        m_instances.push_back(created);
        index = static_cast<int32_t>(m_instances.size() - 1);
    }
    Instance& instance = *m_instances[static_cast<size_t>(index)];
    const uint16_t generation = instance.generation;
    // Wipes the volume, position and callback of the previous use. The generation is carried
    // across, because resetting it would make old handles match again.
    instance = Instance();
    instance.generation = generation;
    instance.used = true;
    instance.event = static_cast<int32_t>(description - 1);
    ++m_liveInstances;
    handle = MakeHandle(index, generation);
    return AUDIO_OK;
}

// A xorshift generator: each call scrambles m_random and returns it, so a state of 1 becomes
// 270369. The state must never be 0, since 0 would yield 0 forever.
uint32_t AudioSystem::NextRandom()
{
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return m_random;
}

// Returns a voice ready for use, or -1 when all are held by more important sounds. With priorities
// 3, 1, 1 started in order 7, 5, 9, a request of priority 1 takes the second voice, the older of
// the two lowest, while a request of priority 0 gets -1.
int32_t AudioSystem::TakeVoice(int32_t priority)
{
    int32_t lowest = -1;
    int32_t lowestPriority = 0;
    uint32_t lowestOrder = 0;
    for (size_t i = 0; i < m_voices.size(); ++i)
    {
        const Voice& voice = m_voices[i];
        if (!voice.instance)
            return static_cast<int32_t>(i);
        const Instance* holder = Find(voice.instance);
        // A voice whose instance no longer exists counts as priority -1 and order 0, so it gives
        // way before a holder of priority 0 or more.
        const int32_t held = holder ? m_events[static_cast<size_t>(holder->event)]->def.priority : -1;
        const uint32_t order = holder ? holder->startOrder : 0;
        if (lowest < 0 || held < lowestPriority || (held == lowestPriority && order < lowestOrder))
        {
            lowest = static_cast<int32_t>(i);
            lowestPriority = held;
            lowestOrder = order;
        }
    }
    // Every voice sounds: the lowest priority (the oldest of equals) gives way to one at
    // least as high.
    if (lowest < 0 || lowestPriority > priority)
        return -1;
    const AudioEventInstance holder = m_voices[static_cast<size_t>(lowest)].instance;
    // Ends the previous holder properly, including its callback, so that it does not keep pointing
    // at a voice that now belongs to another.
    if (Instance* dropped = Find(holder))
        Finish(*dropped, holder);
    return lowest;
}

// Sends position and velocity to the source. Events that are not 3D are left alone, as StartVoice
// pins them to the listener.
void AudioSystem::ApplyPosition(const Instance& instance, uint32_t source)
{
    const Event& event = *m_events[static_cast<size_t>(instance.event)];
    if (!event.def.is3D)
        return;
    const float position[3] = {instance.attributes.position.x, instance.attributes.position.y,
                               instance.attributes.position.z};
    const float velocity[3] = {instance.attributes.velocity.x, instance.attributes.velocity.y,
                               instance.attributes.velocity.z};
    m_device.SetPosition(source, position);
    m_device.SetVelocity(source, velocity);
}

// Ties the instance to a free voice and sets up its source completely, since the last user's
// settings are still on it. The caller must have set the playing state and prepared either the
// decoder or the file's buffer.
void AudioSystem::StartVoice(Instance& instance, AudioEventInstance handle, int32_t voiceIndex, int32_t fileIndex)
{
    Voice& voice = m_voices[static_cast<size_t>(voiceIndex)];
    const Event& event = *m_events[static_cast<size_t>(instance.event)];
    voice.instance = handle;
    voice.gain = -1.0f;
    instance.voice = voiceIndex;
    m_device.Stop(voice.source);
    m_device.SetSourceBuffer(voice.source, 0);
    if (event.def.stream)
    {
        // Looping on the source would repeat the queued buffers; a looping stream is rewound in
        // FillStreamBuffer instead.
        m_device.SetLooping(voice.source, false);
        for (uint32_t buffer : voice.streamBuffers)
            if (FillStreamBuffer(instance, buffer))
                m_device.QueueBuffer(voice.source, buffer);
    }
    else
    {
        m_device.SetSourceBuffer(voice.source, m_files[static_cast<size_t>(fileIndex)]->buffer);
        m_device.SetLooping(voice.source, event.def.loop);
    }
    if (event.def.is3D)
    {
        m_device.SetRelative(voice.source, false);
        // The listener stands ListenerDistance off the play plane, so a sound directly at its
        // position is still that far away. The minimum is raised to that distance, and the maximum
        // is kept from falling below it.
        const float minimum = std::fmax(event.def.minDistance, ListenerDistance);
        m_device.SetDistances(voice.source, minimum, std::fmax(event.def.maxDistance, minimum));
        ApplyPosition(instance, voice.source);
    }
    else
    {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        // A position of zero relative to the listener keeps the sound with the listener wherever
        // it moves.
        m_device.SetRelative(voice.source, true);
        m_device.SetPosition(voice.source, zero);
        m_device.SetVelocity(voice.source, zero);
    }
    // A fader or pause may have changed since the last Update. Without this the voice could begin
    // at an old gain or sound under a strip that is now paused.
    UpdateStrips();
    voice.gain = GainOf(instance);
    m_device.SetGain(voice.source, voice.gain);
    voice.paused = event.strip >= 0 && m_strips[static_cast<size_t>(event.strip)]->heldPaused;
    // Under a paused strip the voice waits, ready, until the strip resumes.
    if (!voice.paused)
        m_device.Play(voice.source);
}

AudioResult AudioSystem::Start(AudioEventInstance handle)
{
    Instance* instance = Find(handle);
    if (!instance)
        return AUDIO_ERR_INVALID_HANDLE;
    if (instance->state != AUDIO_PLAYBACK_STOPPED)
        Finish(*instance, handle);
    const Event& event = *m_events[static_cast<size_t>(instance->event)];
    if (event.files.empty())
        return AUDIO_ERR_FILE_NOT_FOUND;
    // Picks one of the event's files at random: a random value of 270369 with four files gives
    // index 1. The empty check above also protects this remainder from a division by zero.
    const int32_t fileIndex = event.files[NextRandom() % event.files.size()];
    SoundFile& file = *m_files[static_cast<size_t>(fileIndex)];
    if (event.def.stream)
    {
        if (file.bytes.empty() && ReadFileBytes(file.path, MaxSoundFileBytes, file.bytes) != FileRead::Read)
            return AUDIO_ERR_FILE_NOT_FOUND;
        // Each instance has its own decoder over the file's shared bytes, so the same stream can
        // play several times at different places.
        Platform::AudioDecoder* decoder = ENGINE_NEW Platform::AudioDecoder();
        if (!decoder)
            return AUDIO_ERR_MEMORY;
        if (!decoder->Open(file.bytes.data(), file.bytes.size()))
        {
            delete decoder;
            return AUDIO_ERR_DECODE;
        }
        decoder->SetDownmixToMono(event.def.is3D);
        instance->decoder = decoder;
        instance->decoderEnded = false;
    }
    else
    {
        // Returns at once for samples loaded with the bank; otherwise the file is read and decoded
        // here, on first play.
        const AudioResult loaded = LoadSamples(file);
        if (loaded != AUDIO_OK)
            return loaded;
    }
    instance->startOrder = ++m_startCounter;
    // Set before a voice is sought, so that Finish, when no voice is given, treats the instance as
    // started and reports its end to the callback.
    instance->state = AUDIO_PLAYBACK_PLAYING;
    instance->fadeLeft = 0.0f;
    const int32_t voice = TakeVoice(event.def.priority);
    if (voice < 0)
    {
        // Every voice holds something more important: this one is dropped.
        Finish(*instance, handle);
        // Being dropped is normal under load and counts as success. The caller can see it from the
        // stopped playback state.
        return AUDIO_OK;
    }
    StartVoice(*instance, handle, voice, fileIndex);
    if (instance->callback)
        instance->callback(1, handle, nullptr);
    return AUDIO_OK;
}

// The one way an instance ends, whether stopped, faded, played out or pushed off its voice. An
// instance still owned by a caller remains usable; a released one gives up its slot here, and its
// handle is dead afterwards.
void AudioSystem::Finish(Instance& instance, AudioEventInstance handle)
{
    if (instance.voice >= 0)
    {
        Voice& voice = m_voices[static_cast<size_t>(instance.voice)];
        m_device.Stop(voice.source);
        m_device.SetSourceBuffer(voice.source, 0);
        voice.instance = 0;
        voice.paused = false;
        instance.voice = -1;
    }
    delete instance.decoder;
    instance.decoder = nullptr;
    // Remembered before the state changes: an instance that was never started, or had already
    // ended, is freed without an end callback.
    const bool wasSounding = instance.state != AUDIO_PLAYBACK_STOPPED;
    instance.state = AUDIO_PLAYBACK_STOPPED;
    // The handle still resolves during this call and reads as stopped. TakeVoice and Update run it
    // in the middle of their work on m_voices, so a callback must not open or close the output.
    if (wasSounding && instance.callback)
        instance.callback(2, handle, nullptr);
    if (instance.released)
    {
        instance.used = false;
        // Wraps from 0xffff to 1, leaving out generation 0.
        instance.generation = static_cast<uint16_t>(instance.generation == 0xffff ? 1 : instance.generation + 1);
        m_freeInstances.push_back(static_cast<int32_t>((handle & 0xffffu) - 1));
        --m_liveInstances;
    }
}

// Ends an instance at once or starts its fade-out. An event without a fade time, or an instance
// without a voice, ends at once in either mode. Stopping what is already stopped succeeds.
AudioResult AudioSystem::Stop(AudioEventInstance handle, AudioStopMode mode)
{
    Instance* instance = Find(handle);
    if (!instance)
        return AUDIO_ERR_INVALID_HANDLE;
    if (mode != AUDIO_STOP_ALLOWFADEOUT && mode != AUDIO_STOP_IMMEDIATE)
        return AUDIO_ERR_INVALID_PARAM;
    if (instance->state == AUDIO_PLAYBACK_STOPPED)
        return AUDIO_OK;
    const float fadeOut = m_events[static_cast<size_t>(instance->event)]->def.fadeOutTime;
    if (mode == AUDIO_STOP_IMMEDIATE || fadeOut <= 0.0f || instance->voice < 0)
    {
        Finish(*instance, handle);
        return AUDIO_OK;
    }
    // A second request during a fade leaves it running instead of starting it over; an immediate
    // stop still cuts it short.
    if (instance->state != AUDIO_PLAYBACK_STOPPING)
    {
        instance->state = AUDIO_PLAYBACK_STOPPING;
        instance->fadeLeft = fadeOut;
    }
    return AUDIO_OK;
}

// Gives up ownership without silencing anything: a sounding instance plays to its end and Finish
// then frees the slot. The handle keeps working until that moment.
AudioResult AudioSystem::ReleaseInstance(AudioEventInstance handle)
{
    Instance* instance = Find(handle);
    if (!instance)
        return AUDIO_ERR_INVALID_HANDLE;
    instance->released = true;
    if (instance->state == AUDIO_PLAYBACK_STOPPED)
        Finish(*instance, handle);
    return AUDIO_OK;
}

// Accepts any finite volume from 0 up, above 1 as well. A sounding voice changes immediately,
// using the strip gains as last computed; a fader change still pending follows with the next
// Update.
AudioResult AudioSystem::SetVolume(AudioEventInstance handle, float volume)
{
    Instance* instance = Find(handle);
    if (!instance)
        return AUDIO_ERR_INVALID_HANDLE;
    if (!std::isfinite(volume) || volume < 0.0f)
        return AUDIO_ERR_INVALID_PARAM;
    instance->volume = volume;
    if (instance->voice >= 0)
    {
        Voice& voice = m_voices[static_cast<size_t>(instance->voice)];
        voice.gain = GainOf(*instance);
        m_device.SetGain(voice.source, voice.gain);
    }
    return AUDIO_OK;
}

AudioResult AudioSystem::GetVolume(AudioEventInstance handle, float& volume) const
{
    const Instance* instance = Find(handle);
    if (!instance)
        return AUDIO_ERR_INVALID_HANDLE;
    volume = instance->volume;
    return AUDIO_OK;
}

AudioResult AudioSystem::Set3DAttributes(AudioEventInstance handle, const Audio3DAttributes& attributes)
{
    Instance* instance = Find(handle);
    if (!instance)
        return AUDIO_ERR_INVALID_HANDLE;
    const Vector3* parts[4] = {&attributes.position, &attributes.velocity, &attributes.forward, &attributes.up};
    // Every component is checked before anything is stored, so a refused call leaves the old
    // placement in force.
    for (const Vector3* part : parts)
        if (!std::isfinite(part->x) || !std::isfinite(part->y) || !std::isfinite(part->z))
            return AUDIO_ERR_INVALID_PARAM;
    // Stored even without a voice; StartVoice sends it to the source when the instance starts.
    instance->attributes = attributes;
    if (instance->voice >= 0)
        ApplyPosition(*instance, m_voices[static_cast<size_t>(instance->voice)].source);
    return AUDIO_OK;
}

AudioResult AudioSystem::GetPlaybackState(AudioEventInstance handle, AudioPlaybackState& state) const
{
    const Instance* instance = Find(handle);
    if (!instance)
    {
        // A released instance that has ended no longer resolves, so its handle reads as stopped
        // along with the error.
        state = AUDIO_PLAYBACK_STOPPED;
        return AUDIO_ERR_INVALID_HANDLE;
    }
    state = instance->state;
    return AUDIO_OK;
}

AudioResult AudioSystem::SetCallback(AudioEventInstance handle, AudioEventCallback callback)
{
    Instance* instance = Find(handle);
    if (!instance)
        return AUDIO_ERR_INVALID_HANDLE;
    instance->callback = callback;
    return AUDIO_OK;
}

AudioResult AudioSystem::GetMixerStrip(const AudioGUID& id, AudioMixerStrip& strip) const
{
    const int32_t index = FindStripIndex(id);
    strip = index < 0 ? 0 : static_cast<AudioMixerStrip>(index + 1);
    return index < 0 ? AUDIO_ERR_STRIP_NOT_FOUND : AUDIO_OK;
}

AudioResult AudioSystem::SetFaderLevel(AudioMixerStrip strip, float level)
{
    if (strip == 0 || strip > m_strips.size())
        return AUDIO_ERR_INVALID_HANDLE;
    if (!std::isfinite(level) || level < 0.0f)
        return AUDIO_ERR_INVALID_PARAM;
    // Takes effect when UpdateStrips next runs, in Update or at the start of a voice, so several
    // changes in one frame cost one pass over the strips.
    m_strips[strip - 1]->level = level;
    m_stripsDirty = true;
    return AUDIO_OK;
}

AudioResult AudioSystem::GetFaderLevel(AudioMixerStrip strip, float& level) const
{
    if (strip == 0 || strip > m_strips.size())
        return AUDIO_ERR_INVALID_HANDLE;
    level = m_strips[strip - 1]->level;
    return AUDIO_OK;
}

// Pauses or resumes a strip with everything below it. The zero-time Update carries this to the
// voices without advancing any fade.
AudioResult AudioSystem::SetPaused(AudioMixerStrip strip, bool paused)
{
    if (strip == 0 || strip > m_strips.size())
        return AUDIO_ERR_INVALID_HANDLE;
    m_strips[strip - 1]->paused = paused;
    m_stripsDirty = true;
    // Held at once, so nothing more is heard of the strip's events this frame.
    Update(0.0f);
    return AUDIO_OK;
}

AudioResult AudioSystem::SetListenerAttributes(const Audio3DAttributes& attributes)
{
    const Vector3& p = attributes.position;
    if (!p.IsFinite())
        return AUDIO_ERR_INVALID_PARAM;
    // Moves the listener off the play plane along z, the distance that StartVoice allows for in
    // its minimum.
    const float position[3] = {p.x, p.y, p.z + ListenerDistance};
    const float velocity[3] = {attributes.velocity.x, attributes.velocity.y, attributes.velocity.z};
    // The transform's z axis points out of the screen towards the listener, who faces the
    // other way, onto the play plane.
    float at[3] = {-attributes.forward.x, -attributes.forward.y, -attributes.forward.z};
    float up[3] = {attributes.up.x, attributes.up.y, attributes.up.z};
    // A zero vector gives no direction, so the view falls back to looking down the negative z
    // axis, and below the up vector falls back to y.
    if (at[0] == 0.0f && at[1] == 0.0f && at[2] == 0.0f)
        at[2] = -1.0f;
    if (up[0] == 0.0f && up[1] == 0.0f && up[2] == 0.0f)
        up[1] = 1.0f;
    m_device.SetListener(position, velocity, at, up);
    return AUDIO_OK;
}

AudioResult AudioSystem::ParseID(const char* text, AudioGUID& id)
{
    return ParseAudioGUIDText(text, id) ? AUDIO_OK : AUDIO_ERR_INVALID_ID;
}

// Works out each strip's effective gain and pause from its parent's. A strip at 0.8 under a parent
// at 0.5 gets 0.4, and a pause anywhere above holds it.
void AudioSystem::UpdateStrips()
{
    if (!m_stripsDirty)
        return;
    // Parents are defined before their children, so one pass in order settles the tree.
    for (Strip* strip : m_strips)
    {
        const Strip* parent = strip->parent >= 0 ? m_strips[static_cast<size_t>(strip->parent)] : nullptr;
        strip->gain = strip->level * (parent ? parent->gain : 1.0f);
        strip->heldPaused = strip->paused || (parent && parent->heldPaused);
    }
    m_stripsDirty = false;
}

float AudioSystem::GainOf(const Instance& instance) const
{
    const Event& event = *m_events[static_cast<size_t>(instance.event)];
    float gain = event.def.volume * instance.volume;
    if (event.strip >= 0)
        gain *= m_strips[static_cast<size_t>(event.strip)]->gain;
    // The check on the fade time prevents a division by zero, and fmax keeps an overrun fade at
    // silence.
    if (instance.state == AUDIO_PLAYBACK_STOPPING && event.def.fadeOutTime > 0.0f)
        gain *= std::fmax(0.0f, instance.fadeLeft / event.def.fadeOutTime);
    return gain;
}

// Decodes the next stretch of a stream into one device buffer. False means there is nothing to
// queue: the stream has ended or the device refused the data.
bool AudioSystem::FillStreamBuffer(Instance& instance, uint32_t buffer)
{
    Platform::AudioDecoder* decoder = instance.decoder;
    if (!decoder || instance.decoderEnded)
        return false;
    const bool loop = m_events[static_cast<size_t>(instance.event)]->def.loop;
    const int32_t channels = decoder->GetOutputChannels();
    int32_t frames = 0;
    bool justRewound = false;
    while (frames < StreamBufferFrames)
    {
        const int32_t read =
            decoder->Read(m_streamScratch.data() + static_cast<size_t>(frames) * channels, StreamBufferFrames - frames);
        if (read > 0)
        {
            frames += read;
            // Cleared as soon as data arrives, so a short loop may rewind several times within one
            // buffer, while a file that yields nothing after a rewind ends the loop.
            justRewound = false;
            continue;
        }
        // The end of the file: a looping stream goes on from the start (unless the start
        // gives nothing either).
        if (!loop || justRewound || !decoder->Rewind())
        {
            // Frames gathered before the end are still sent below as a shorter last buffer; it is
            // the next call that returns false.
            instance.decoderEnded = true;
            break;
        }
        justRewound = true;
    }
    if (frames == 0)
        return false;
    return m_device.FillBuffer(buffer, m_streamScratch.data(), frames, channels, decoder->GetSampleRate());
}

// Visits each voice in use: advance the fade, refill the stream, follow the strip's pause, detect
// the end and send a changed gain. The order matters, as the end test relies on the refill and the
// resume having happened.
AudioResult AudioSystem::Update(float dt)
{
    if (!HasOutput())
        return AUDIO_OK;
    UpdateStrips();
    // An unusable time step counts as zero; a negative one would lengthen fades.
    if (!std::isfinite(dt) || dt < 0.0f)
        dt = 0.0f;
    for (Voice& voice : m_voices)
    {
        if (!voice.instance)
            continue;
        const AudioEventInstance handle = voice.instance;
        Instance* instance = Find(handle);
        if (!instance)
        {
            voice.instance = 0;
            continue;
        }
        const Event& event = *m_events[static_cast<size_t>(instance->event)];
        const bool held = event.strip >= 0 && m_strips[static_cast<size_t>(event.strip)]->heldPaused;
        // Fades stand still while the strip is held. With 0.5 left and steps of 0.2 the fade runs
        // 0.3, 0.1 and then below zero, which ends the instance in the third frame.
        if (instance->state == AUDIO_PLAYBACK_STOPPING && !held)
        {
            instance->fadeLeft -= dt;
            if (instance->fadeLeft <= 0.0f)
            {
                Finish(*instance, handle);
                continue;
            }
        }
        if (event.def.stream)
        {
            uint32_t done[StreamBufferCount];
            // Takes back the buffers already played and queues those that could be filled again.
            // Near the end of a stream fewer return, until the queue runs empty.
            const int32_t count = m_device.UnqueueProcessed(voice.source, done, StreamBufferCount);
            for (int32_t i = 0; i < count; ++i)
                if (FillStreamBuffer(*instance, done[i]))
                    m_device.QueueBuffer(voice.source, done[i]);
        }
        // Acts on a change only. A voice begun under a paused strip gets its first Play here.
        if (held != voice.paused)
        {
            voice.paused = held;
            if (held)
                m_device.Pause(voice.source);
            else
                m_device.Play(voice.source);
        }
        // A held voice is skipped, since one that has not played yet must not be taken for one
        // that has ended.
        if (!voice.paused && m_device.GetState(voice.source) == Platform::AudioSourceState::Stopped)
        {
            // A stream that ran dry while more is to come picks up again; anything else
            // has ended.
            if (event.def.stream && !instance->decoderEnded && m_device.GetQueuedCount(voice.source) > 0)
                m_device.Play(voice.source);
            else
            {
                Finish(*instance, handle);
                continue;
            }
        }
        // Computed every frame, as fades and strip levels can change it, but sent to the device
        // only when it differs from the last value.
        const float gain = GainOf(*instance);
        if (gain != voice.gain)
        {
            voice.gain = gain;
            m_device.SetGain(voice.source, gain);
        }
    }
    return AUDIO_OK;
}

// Counts voices that belong to an instance, including those held silent by a paused strip.
int32_t AudioSystem::GetSoundingVoiceCount() const
{
    int32_t count = 0;
    for (const Voice& voice : m_voices)
        count += voice.instance ? 1 : 0;
    return count;
}
