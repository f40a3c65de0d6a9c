/* The fuzz flavours' GCC plugin: AFL++'s own instrumentation plugin, loaded
 * through this shim. Debian builds its afl++ plugin against one build of
 * GCC and refuses to run in a later build of the same release, because the
 * two builds' configuration texts differ (a package version and build paths
 * in the configure line), although nothing the plugin uses changed. The shim
 * hands the plugin GCC's version with the configuration text the plugin was
 * built with, read from the plugin file itself; every other field stays the
 * running compiler's, so a plugin of another GCC release is still refused.
 *
 * Built by tools/build into the flavour's folder as afl-gcc-pass.so, beside
 * links to the rest of AFL++'s files; AFL_PATH points afl-gcc-fast there. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef AFL_PLUGIN
#define AFL_PLUGIN "/usr/lib/afl/afl-gcc-pass.so"
#endif

int plugin_is_GPL_compatible;

/* GCC's plugin version record (gcc-plugin.h), five texts. */
struct plugin_gcc_version {
    const char *basever;
    const char *datestamp;
    const char *devphase;
    const char *revision;
    const char *configuration_arguments;
};

typedef int (*plugin_init_fn)(void *info, struct plugin_gcc_version *version);

/* The configuration text compiled into the plugin: the one text of the file
 * that holds the configure line's package version, or null. */
static const char *plugin_configuration(const char *path) {
    static const char key[] = "--with-pkgversion=";
    FILE *file = fopen(path, "rb");
    if (!file) return NULL;
    char *bytes = NULL;
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    if (size > 0 && fseek(file, 0, SEEK_SET) == 0 && (bytes = malloc((size_t)size + 1)) &&
        fread(bytes, 1, (size_t)size, file) != (size_t)size) {
        free(bytes);
        bytes = NULL;
    }
    fclose(file);
    if (!bytes) return NULL;
    bytes[size] = '\0';
    for (long i = 0; i + (long)sizeof key - 1 <= size; ++i) {
        if (memcmp(bytes + i, key, sizeof key - 1) != 0) continue;
        long start = i;
        while (start > 0 && bytes[start - 1] != '\0') --start;
        return bytes + start; /* kept for the compiler's lifetime */
    }
    free(bytes);
    return NULL;
}

int plugin_init(void *info, struct plugin_gcc_version *version) {
    void *plugin = dlopen(AFL_PLUGIN, RTLD_NOW);
    plugin_init_fn init = plugin ? (plugin_init_fn)dlsym(plugin, "plugin_init") : NULL;
    if (!init) {
        fprintf(stderr, "afl-plugin-shim: cannot load %s: %s\n", AFL_PLUGIN, dlerror());
        return 1;
    }
    static struct plugin_gcc_version seen;
    seen = *version;
    const char *configuration = plugin_configuration(AFL_PLUGIN);
    if (configuration) seen.configuration_arguments = configuration;
    return init(info, &seen);
}
