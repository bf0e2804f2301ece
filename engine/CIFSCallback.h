// Callback interface of the engine's file-system work (format and check).
// The engine calls it on the thread that called the operation, never on another one.
// Answers: non-zero = go on, 0 = stop. The problem notices (InsufficientRights ...
// VolumeTooBig, VolumeInUse included) are told once, before the engine fails the operation;
// their answer is not read.
// The bodies here are what an object gets that does not override them.
#pragma once

class CIFSCallback {
public:
    virtual ~CIFSCallback() {}
    virtual int Progress(int percent) { (void)percent; return 1; }
    virtual int Done() { return 1; }
    // Progress of writing the file-system structures (after the surface pass).
    virtual int StructurProgress(int percent) { (void)percent; return 1; }
    virtual int StructurDone() { return 1; }
    virtual int InsufficientRights() { return 1; }
    virtual int FsNotSupported() { return 1; }
    virtual int VolumeInUse() { return 1; }
    // A line of engine output; text points to a null-terminated wide string.
    virtual int Output(void* text) { (void)text; return 1; }
    virtual int ClusterSizeTooSmall() { return 1; }
    virtual int VolumeTooBig() { return 1; }
};
