// The shared main of the harnesses: boot both libraries in the stand-in, then
// run inputs. Under afl-fuzz each input is one run of the program on stdin, so
// every input meets freshly started modules. Given files (or folders of
// files) on the command line, it runs each in turn: the seed replay the tests
// do. A path that is missing, or a replay that finds no input at all, fails
// (exit 1), so a seed folder that went away cannot pass for a clean run.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "Fuzz.h"

namespace {

std::string ReadAll(std::istream& in) {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files named, folders by their files in name order; false when a path is missing.
bool InputFiles(int argc, char** argv, std::vector<std::string>* files) {
    for (int i = 1; i < argc; ++i) {
        struct stat info {};
        if (stat(argv[i], &info) != 0) {
            std::fprintf(stderr, "fuzz: no such input: %s\n", argv[i]);
            return false;
        }
        if (!S_ISDIR(info.st_mode)) {
            files->push_back(argv[i]);
            continue;
        }
        std::vector<std::string> inFolder;
        if (DIR* dir = opendir(argv[i])) {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.') inFolder.push_back(std::string(argv[i]) + "/" + entry->d_name);
            closedir(dir);
        }
        std::sort(inFolder.begin(), inFolder.end());
        files->insert(files->end(), inFolder.begin(), inFolder.end());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    hostsim::StandIn host;
    std::string error;
    if (!host.Boot(&error)) {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        return 2;
    }
    if (argc < 2) {
        fuzz::RunOne(host, ReadAll(std::cin));
        return 0;
    }
    std::vector<std::string> files;
    if (!InputFiles(argc, argv, &files)) return 1;
    if (files.empty()) {
        std::fprintf(stderr, "fuzz: the inputs named hold no file\n");
        return 1;
    }
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        fuzz::RunOne(host, ReadAll(in));
    }
    std::printf("fuzz: %zu inputs ran\n", files.size());
    return 0;
}
