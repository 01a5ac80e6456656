/*
 * Sets up process-wide state for a test and puts it aside again through object lifetimes.
 * TempDataRoot redirects an environment variable and resets the engine's folders on both entry and
 * exit, while LogCapture swaps the engine's log sink and hands the earlier one back. Since both
 * change state shared by the whole process, overlapping objects affect each other. The file
 * helpers work in binary mode, so what a test writes is what lands on disk.
 */
#pragma once
// Small helpers for the framework's tests: a temporary built-in data root,
// a clean persistent folder, and a capture of the engine's log.

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace TestSupport {

inline void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Points the built-in resources at a fresh folder for the life of the object.
class TempDataRoot {
public:
    TempDataRoot()
    {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // roots within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("kodran-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        ::setenv("KODRAN_DATA", root_.c_str(), 1);
        // Must follow the change of the variable, so that the reset happens with the new value in
        // place; the destructor keeps the same order.
        Engine::Application::ResetFolders();
    }
    // The variable is removed, not returned to an earlier value, so let one root end before the
    // next begins.
    ~TempDataRoot()
    {
        ::unsetenv("KODRAN_DATA");
        Engine::Application::ResetFolders();
        // With an error code, a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    const std::filesystem::path& path() const { return root_; }
    void AddResource(std::string_view name, std::string_view text, std::string_view ext = "json") const
    {
        // A name may contain folders: "a/b" is written to a/b.json under the root, and WriteFile
        // creates "a".
        WriteFile(root_ / (std::string(name) + "." + std::string(ext)), text);
    }

private:
    std::filesystem::path root_;
};

inline std::filesystem::path Persistent() { return Engine::Application::persistentDataPath(); }

// Collects what the engine logs while it lives.
class LogCapture {
public:
    LogCapture()
    {
        // The sink keeps a pointer to this object, which is why copying is disabled. It does not
        // pass messages on to the earlier sink, so of nested captures only the innermost collects.
        previous_ = Engine::Debug::SetSink([this](Engine::LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(message));
        });
    }
    // Nested captures must end in reverse order, or a sink pointing at a destroyed object would be
    // put back.
    ~LogCapture() { Engine::Debug::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Looks within one message at a time, whatever its level; text spanning two messages is not
    // found.
    bool Contains(std::string_view text) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& [level, line] : lines_) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const
    {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    std::string All() const
    {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const auto& [level, line] : lines_) {
            out += line + "\n";
        }
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Engine::LogLevel, std::string>> lines_;
    Engine::Debug::Sink previous_;
};

}  // namespace TestSupport
