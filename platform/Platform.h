// Platform services: the few things the engines ask of the operating system.
//
// Paths are Windows paths in code page 932 ("A:\MOVIE.MKD") on every platform;
// the POSIX back end maps drive letters to host directories (DriveTable.h).
// File services sit behind the Platform interface so that tests can script a
// full disk or a failed rename; events and threads are plain functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The four figures of GetDiskFreeSpaceA.
struct DiskFigures {
    uint32_t sectorsPerCluster;
    uint32_t bytesPerSector;
    uint32_t freeClusters;
    uint32_t totalClusters;
};

// What a path names, as Platform::ExaminePath sees it.
enum class PathKind {
    Missing,    // nothing holds the name
    File,       // a regular file
    Directory,
    Pipe,       // a FIFO (named pipe) or a socket
    Device,     // a character or block device (NUL, COM1, /dev/zero)
    Special,    // anything else that is no file: a link that leads nowhere
    Unknown,    // the check failed; nothing is known
};

// Where a path leads, as Platform::PlaceOf sees it.
enum class PathPlace {
    Inside,
    Outside,
    Unknown,  // the check failed
};

// Whether two paths name one file, as Platform::SameFile sees it.
enum class Sameness {
    Same,
    Different,
    Unknown,  // the check failed
};

class Platform {
public:
    virtual ~Platform() = default;

    // The temporary directory as a drive path ending with a backslash
    // (GetTempPathA). Returns false when it does not fit into `size` bytes.
    virtual bool TempDirectory(char* out, size_t size) = 0;

    // GetDiskFreeSpaceA on a drive root such as "A:\". Returns false when the
    // root names no drive that can be queried; `figures` is then untouched.
    virtual bool DiskFreeSpace(const char* root, DiskFigures* figures) = 0;

    // True when a file or directory exists at the path.
    virtual bool FileExists(const char* path) = 0;

    // What stands at the path (a final symlink is followed). Unknown when the
    // question itself failed (no permission, an I/O error): never take that
    // for Missing.
    virtual PathKind ExaminePath(const char* path) = 0;

    // Whether `path` resolves to a place inside `folder` (a path ending with a
    // backslash), symlinks resolved: a link that leads out of the folder
    // counts as outside. A path that does not exist yet is judged by its
    // directory; its own name must not be a link.
    virtual PathPlace PlaceOf(const char* path, const char* folder) = 0;

    // Whether two paths name one file (also through two drives bound to one
    // directory, or links). Different when either does not exist; Unknown
    // when a check failed.
    virtual Sameness SameFile(const char* a, const char* b) = 0;

    // Creates a new folder of this job's own inside the temporary directory,
    // exclusively (no folder that was there before is ever taken), readable
    // by this user only where the system has such rights. Writes its path,
    // ending with a backslash, into `out`. False when none could be created
    // or the path does not fit into `size` bytes.
    virtual bool CreateJobFolder(char* out, size_t size) = 0;

    // Deletes the files directly inside a job folder and then the folder
    // (links are deleted, never followed). False when something stayed.
    virtual bool RemoveJobFolder(const char* folder) = 0;

    // Deletes a file. False when it did not exist or could not be deleted.
    virtual bool RemoveFile(const char* path) = 0;

    // Moves a file, also to another drive. Fails when the target exists.
    // A move that fails half way leaves no partial target behind.
    virtual bool RenameFile(const char* from, const char* to) = 0;

    // Moves a file over an existing target, which is replaced only once the
    // moved content is complete.
    virtual bool MoveReplacing(const char* from, const char* to) = 0;

    // fopen on a Windows path. Quenlo opens every file in binary mode: text
    // files write their CR LF themselves, so the bytes are the same everywhere.
    // An 'x' in the mode ("wbx") creates the file exclusively: the open fails
    // when any file, directory or link holds the name. Only regular files are
    // opened, and never with a wait: a FIFO, a device or a directory fails.
    virtual FILE* OpenStream(const char* path, const char* mode) = 0;

    // Sleep.
    virtual void Pause(uint32_t milliseconds) = 0;
};

// The real back end of this build.
Platform& SystemPlatform();

// 64-bit positions in C streams (files up to 4 GiB and more).
int64_t StreamTell(FILE* stream);
bool StreamSeek(FILE* stream, int64_t offset, int whence);
// Length of an open stream; the position is left at the start. -1 on failure.
// Portable, over the two above (platform/StreamLength.cpp).
int64_t StreamLength(FILE* stream);

// IsBadStringPtrA: true when up to `maxLength` characters of `text`, or all of
// them up to its terminating zero, can be read.
bool IsReadableMemory(const char* text, size_t maxLength);

// A manual-reset event, created non-signalled, polled with zero time-out.
struct PlatformEvent;
PlatformEvent* CreateManualResetEvent();
void SignalEvent(PlatformEvent* event);
void ResetSignal(PlatformEvent* event);
// True when signalled; a null event counts as signalled (a failed wait).
bool IsEventSignalled(PlatformEvent* event);

// Threads. StartThread returns null when no thread could be created.
struct PlatformThread;
PlatformThread* StartThread(void (*entry)(void*), void* argument, uint32_t* threadId);
// Waits without time-out, then releases the handle.
void JoinThread(PlatformThread* thread);
