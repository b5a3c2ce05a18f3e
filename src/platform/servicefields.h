// The fields of a service record as a list that code can walk: each record names its fields
// once in a table of names and offsets (SERVICE_FIELD), and the table is checked when it is
// compiled to hold every field of the record exactly once (ServiceFieldsComplete). A walk over
// the current records then names each field that nothing has set.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/services.h"

struct ServiceField {
    const char* name;
    size_t offset;
};

#define SERVICE_FIELD(Rec, field) ServiceField{#field, offsetof(Rec, field)}

// True when the table holds every field of a record made of function pointers only, each once:
// as many entries as the record has pointers, each at its own pointer-aligned offset inside it.
template <class Rec, size_t N>
constexpr bool ServiceFieldsComplete(const ServiceField (&fields)[N])
{
    constexpr size_t ptr = sizeof(void (*)());
    if (N * ptr != sizeof(Rec)) return false;
    for (size_t i = 0; i < N; ++i) {
        if (fields[i].offset % ptr != 0 || fields[i].offset >= sizeof(Rec)) return false;
        for (size_t j = 0; j < i; ++j)
            if (fields[i].offset == fields[j].offset) return false;
    }
    return true;
}

// One record kind: its name, its field table and its current record.
struct ServiceRecordFields {
    const char* record;
    const ServiceField* fields;
    size_t count;
    const void* (*current)();
};

template <class Rec, size_t N>
ServiceRecordFields ServiceRecordOf(const char* name, const ServiceField (&fields)[N])
{
    return {name, fields, N, [] { return static_cast<const void*>(&Services<Rec>()); }};
}

// Whether a field of a record is set (not null).
inline bool ServiceFieldSet(const void* rec, const ServiceField& f)
{
    void (*p)() = nullptr;
    std::memcpy(&p, static_cast<const char*>(rec) + f.offset, sizeof p);
    return p != nullptr;
}

// "Record.Field" of every field of the records that is null in the current records.
inline std::vector<std::string> UnsetServiceFields(const std::vector<ServiceRecordFields>& records)
{
    std::vector<std::string> unset;
    for (const ServiceRecordFields& r : records) {
        const void* rec = r.current();
        for (size_t i = 0; i < r.count; ++i)
            if (!ServiceFieldSet(rec, r.fields[i])) unset.push_back(std::string(r.record) + "." + r.fields[i].name);
    }
    return unset;
}
