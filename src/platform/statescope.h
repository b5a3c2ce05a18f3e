// The scope of a state record: a program-wide record (one struct, one global) is copied when
// the scope starts and put back when it ends, so a test that changes the record leaves it as
// it found it. A record that holds a table holds it as an array member; the program's names
// of the fields are references into the record. A single variable of a copyable type takes
// the same scope (StateScope<gFlag>).
//
//   struct FooRec { int Bar = 0; };
//   extern FooRec gFoo;
//   using FooScope = StateScope<gFoo, StateStart::Defaults>;
#pragma once

#include <type_traits>

// What the record holds while the scope lives: what it held before (Kept), or the record's
// defaults (Defaults: a value-initialised record, its members' initialisers).
enum class StateStart { Kept, Defaults };

template <auto& State, StateStart kStart = StateStart::Kept>
class StateScope {
public:
    using Rec = std::remove_reference_t<decltype(State)>;
    static_assert(std::is_copy_assignable_v<Rec> && !std::is_array_v<Rec>,
                  "a state record is a copyable struct");

    StateScope() : saved_(State)
    {
        if constexpr (kStart == StateStart::Defaults) State = Rec{};
    }
    ~StateScope() { State = saved_; }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    Rec saved_;
};

// The scope of one field of a state record (a field cannot name a scope by itself): the field
// is copied when the scope starts and put back when it ends.
//
//   using BarScope = FieldScope<gFoo, &FooRec::Bar>;
template <auto& State, auto kField>
class FieldScope {
public:
    using Field = std::remove_reference_t<decltype(State.*kField)>;
    static_assert(std::is_copy_assignable_v<Field>, "a field scope keeps a copyable field");

    FieldScope() : saved_(State.*kField) {}
    ~FieldScope() { State.*kField = saved_; }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    Field saved_;
};
