// Engine faults on demand: a test hook that makes one step of a run fail as
// a real fault would (a pool that cannot be allocated, or an ErrorClass raised
// inside a guarded step), so that the failure paths and the dump handlers can
// be proven. Disarmed, the runs take their unchecked code and pay nothing.
#pragma once

#include <cstdint>

enum class FaultSite {
    None,
    PoolAllocation,     // StartEngineRun: a pool block cannot be allocated
    EncodeFirstRead,    // encoder guard 1: the first PoolBuffRefill
    EncodeLiteralFlag,  // encoder guard 2
    EncodeLiteralByte,  // encoder guard 3
    EncodeCopyFlag,     // encoder guard 4
    EncodeCopyFields,   // encoder guard 5
    EncodeAdvance,      // encoder guard 6: one repetition of the advance
    EncodeEnd,          // encoder guard 7: the end marker and the final text
    DecodeFirstRead,    // decoder guard 1: the first PoolBuffRefill
    DecodeLiteral,      // decoder guard 2: the output of a literal byte
    DecodeCopyByte,     // decoder guard 3: the output of one copied byte
};

struct EngineFault {
    FaultSite site;
    uint32_t occurrence;  // the step fails when it is reached for this many-th time (from 1)
};
extern EngineFault gEngineFault;

// Arms one fault for the next runs (until disarmed or taken).
void ArmEngineFault(FaultSite site, uint32_t occurrence);
void DisarmEngineFault();
inline bool EngineFaultArmed() { return gEngineFault.site != FaultSite::None; }

// Counts a visit of `site`; true on the armed occurrence, which disarms.
bool TakeEngineFault(FaultSite site);
// As TakeEngineFault, raising ErrorClass on the armed occurrence.
void RaiseEngineFault(FaultSite site);
