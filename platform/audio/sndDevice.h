// The sound device the sound layer plays through, in DirectSound's model: a device with a primary buffer
// and a 3D listener, secondary buffers (static samples, duplicates sharing their memory, 3D voices with
// deferred settings) and streaming voices for music and movie sound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

/// Results in DirectSound's sense: success, success without the asked 3D algorithm, or a failure.
enum sndResult : int32_t {
    SND_OK = 0,
    SND_NO_VIRTUALIZATION = 1,  // made, but with plain stereo panning instead of the asked 3D algorithm
    SND_ERR_GENERIC = -1,
    SND_ERR_INVALID_PARAM = -2,
    SND_ERR_CONTROL_UNAVAIL = -3,  // the buffer was not made with the control asked for
    SND_ERR_OUT_OF_MEMORY = -4,
    SND_ERR_UNSUPPORTED = -5,
    SND_ERR_NOT_OPEN = -6,
};
inline bool sndSucceeded(sndResult r) { return r >= 0; }

/// Buffer capability flags (the numbers of the model they come from).
enum sndBufferFlags : uint32_t {
    SND_CAPS_PRIMARY = 0x00000001,
    SND_CAPS_STATIC = 0x00000002,
    SND_CAPS_CTRL3D = 0x00000010,
    SND_CAPS_CTRLFREQUENCY = 0x00000020,
    SND_CAPS_CTRLPAN = 0x00000040,
    SND_CAPS_CTRLVOLUME = 0x00000080,
    SND_CAPS_CTRLFX = 0x00000200,
    SND_CAPS_GLOBALFOCUS = 0x00008000,
    SND_CAPS_MUTE3DATMAXDISTANCE = 0x00020000,
    SND_CAPS_LOCDEFER = 0x00040000,
};

constexpr uint32_t SND_STATUS_PLAYING = 0x1;
constexpr uint32_t SND_STATUS_LOOPING = 0x4;
constexpr uint32_t SND_PLAY_LOOPING = 0x1;

constexpr int32_t SND_VOLUME_MIN = -10000;  // hundredths of a decibel: silence
constexpr int32_t SND_VOLUME_MAX = 0;
constexpr int32_t SND_PAN_LEFT = -10000;
constexpr int32_t SND_PAN_RIGHT = 10000;
constexpr uint32_t SND_FREQUENCY_ORIGINAL = 0;  // the buffer's own sample rate
constexpr uint32_t SND_FREQUENCY_MIN = 100;
constexpr uint32_t SND_FREQUENCY_MAX = 200000;

/// 3D processing modes and when a 3D setting takes effect.
enum sndMode3d : int32_t { SND_3D_NORMAL = 0, SND_3D_HEADRELATIVE = 1, SND_3D_DISABLE = 2 };
enum sndApply : int32_t { SND_3D_IMMEDIATE = 0, SND_3D_DEFERRED = 1 };
/// The 3D algorithm a voice asks for; every algorithm is rendered the same way here.
enum sndAlgorithm3d : int32_t { SND_3DALG_DEFAULT = 0, SND_3DALG_HRTF_LIGHT = 1 };

/// Cooperative levels.
enum : int32_t { SND_COOP_NORMAL = 1, SND_COOP_PRIORITY = 2 };

/// PCM format of a buffer (the wave format record without its extra bytes).
struct sndFormat {
    uint16_t formatTag = 1;  // 1: PCM, the only tag the mixer plays
    uint16_t channels = 1;
    uint32_t samplesPerSec = 22050;
    uint32_t avgBytesPerSec = 44100;
    uint16_t blockAlign = 2;
    uint16_t bitsPerSample = 16;
};

struct sndBufferDesc {
    uint32_t flags = 0;
    uint32_t bytes = 0;  // 0 for a primary buffer
    sndFormat format;
    sndAlgorithm3d algorithm3d = SND_3DALG_DEFAULT;
};

struct sndCaps {
    uint32_t maxHw3dAllBuffers = 0;  // 3D voices the device mixes itself; 0 or a few: callers pan in software
    uint32_t primarySampleRate = 44100;
};

struct sndVector {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool operator==(const sndVector&) const = default;
};

class sndListener;

/// A primary or secondary buffer. A control the buffer was not made with answers SND_ERR_CONTROL_UNAVAIL.
class sndBuffer {
public:
    virtual ~sndBuffer() = default;
    /// Copies bytes into the buffer at a byte offset (a lock, copy and unlock of the model in one call).
    virtual sndResult write(uint32_t offset, const void* data, uint32_t bytes) = 0;
    /// Plays from the current position; SND_PLAY_LOOPING wraps at the end, else it stops there and the
    /// position goes back to the start.
    virtual sndResult play(uint32_t flags) = 0;
    /// Stops; the position stays where it was.
    virtual sndResult stop() = 0;
    virtual sndResult getStatus(uint32_t& status) = 0;
    virtual sndResult setCurrentPosition(uint32_t byteOffset) = 0;
    virtual sndResult getCurrentPosition(uint32_t& byteOffset) = 0;
    /// -10000 (silent) to 0 hundredths of a decibel.
    virtual sndResult setVolume(int32_t volume) = 0;
    virtual sndResult getVolume(int32_t& volume) = 0;
    /// -10000 to 10000: the far channel loses |pan| hundredths of a decibel.
    virtual sndResult setPan(int32_t pan) = 0;
    virtual sndResult getPan(int32_t& pan) = 0;
    /// 100 to 200000 Hz, or SND_FREQUENCY_ORIGINAL for the buffer's own rate.
    virtual sndResult setFrequency(uint32_t hz) = 0;
    virtual sndResult getFrequency(uint32_t& hz) = 0;
    /// Primary buffers only: the format the device mixes into.
    virtual sndResult setFormat(const sndFormat& format) = 0;
    virtual sndResult getFormat(sndFormat& format) = 0;
    /// Primary buffers made with SND_CAPS_CTRL3D: the device's listener (owned by the device); else null.
    virtual sndListener* listener() = 0;

    // 3D settings of a buffer made with SND_CAPS_CTRL3D, in the left-handed frame of the model. Deferred
    // settings wait for the listener's commitDeferredSettings.
    virtual sndResult set3dMode(sndMode3d mode, sndApply apply) = 0;
    virtual sndResult setPosition(const sndVector& position, sndApply apply) = 0;
    virtual sndResult setVelocity(const sndVector& velocity, sndApply apply) = 0;
    virtual sndResult setMinDistance(float distance, sndApply apply) = 0;
    virtual sndResult setMaxDistance(float distance, sndApply apply) = 0;

    /// The description the buffer was made with.
    virtual const sndBufferDesc& desc() const = 0;
};

/// The device's one 3D listener.
class sndListener {
public:
    virtual ~sndListener() = default;
    virtual sndResult setPosition(const sndVector& position, sndApply apply) = 0;
    virtual sndResult setVelocity(const sndVector& velocity, sndApply apply) = 0;
    /// The front and top vectors; right is top x front in the left-handed frame.
    virtual sndResult setOrientation(const sndVector& front, const sndVector& top, sndApply apply) = 0;
    virtual sndResult setRolloffFactor(float factor, sndApply apply) = 0;
    virtual sndResult setDopplerFactor(float factor, sndApply apply) = 0;
    /// Every deferred setting of the listener and of all 3D buffers takes effect together.
    virtual sndResult commitDeferredSettings() = 0;
};

/// A source the mixer pulls a stream's frames from when nothing decodes ahead on a thread of its own.
class sndStreamSource {
public:
    virtual ~sndStreamSource() = default;
    /// Fills up to `frames` stereo frames (44100 Hz, 16-bit); fewer only at the end of the stream.
    virtual size_t pull(int16_t* out, size_t frames) = 0;
};

/// A streaming voice: stereo 16-bit frames at 44100 Hz, written ahead by a producer (or pulled from a
/// source), played once through. Music and movie sound go through these.
class sndStream {
public:
    virtual ~sndStream() = default;
    /// Queues frames; answers how many fitted (the queue holds about a second and a half).
    virtual size_t write(const int16_t* frames, size_t count) = 0;
    /// Frames that would fit now.
    virtual size_t space() = 0;
    /// Nothing more will be written: once the queue has played out, the stream is complete.
    virtual void endOfStream() = 0;
    /// Drops what is queued and the end mark (a seek).
    virtual void flush() = 0;
    /// Makes the mixer pull from the source instead of the queue (not owned; null back to the queue).
    virtual void setSource(sndStreamSource* source) = 0;
    /// True once every frame up to the end mark has been played.
    virtual bool complete() = 0;
    /// Frames the output has taken from the stream since it was made or last flushed: the position of
    /// what is heard, which a movie's pictures follow.
    virtual uint64_t framesPlayed() = 0;
    virtual sndResult play() = 0;
    virtual sndResult stop() = 0;
    virtual sndResult setVolume(int32_t volume) = 0;
    virtual sndResult getVolume(int32_t& volume) = 0;
};

class sndDevice {
public:
    virtual ~sndDevice() = default;
    virtual const char* name() const = 0;
    /// Opens the output (the device creation of the model); an error when there is none.
    virtual sndResult open() = 0;
    /// Stops the output and forgets every voice; buffers still held answer but play nothing.
    virtual void close() = 0;
    virtual sndResult getCaps(sndCaps& caps) = 0;
    virtual sndResult setCooperativeLevel(uint32_t window, int32_t level) = 0;
    virtual sndResult createBuffer(const sndBufferDesc& desc, std::unique_ptr<sndBuffer>& out) = 0;
    /// A new buffer playing the same sample memory, with its own position and settings.
    virtual sndResult duplicateBuffer(sndBuffer& original, std::unique_ptr<sndBuffer>& out) = 0;
    virtual sndResult createStream(std::unique_ptr<sndStream>& out) = 0;
    /// Hands this tick's settings to the output and takes back what it played (which buffers ended); the
    /// sound layer calls it once per tick after its last call.
    virtual void update() = 0;
    /// True when the output plays on its own clock, so streams are decoded ahead on a thread.
    virtual bool realtime() const = 0;
};
