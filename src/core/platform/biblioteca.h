#pragma once

#include <dlfcn.h>

namespace kv {

// A shared library loaded when it is first needed, and its functions found by name. Linked to
// the program, it and every library it links would be loaded and bound at each start, whether
// the session used it or not. It stays loaded for the run.
class Biblioteca {
public:
    explicit Biblioteca(const char *archivo) : manejador_(::dlopen(archivo, RTLD_NOW | RTLD_LOCAL)) {}

    // Finds `nombre`; one that is missing leaves the library incomplete.
    template <typename F> void buscar(F &funcion, const char *nombre)
    {
        funcion = manejador_ ? reinterpret_cast<F>(::dlsym(manejador_, nombre)) : nullptr;
        completa_ = completa_ && funcion;
    }

    // Loaded, and every function looked for was found.
    [[nodiscard]] bool completa() const { return manejador_ && completa_; }

private:
    void *manejador_;
    bool completa_ = true;
};

}  // namespace kv
