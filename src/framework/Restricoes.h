#pragma once
// The user's insert, update and delete restrictions as the server reports them.
namespace orbex::framework {

struct Restricoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the three flags of the session's user on Data_Base (each true when it is 1).
Restricoes LeRestricoes();

}  // namespace orbex::framework
