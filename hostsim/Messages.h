// Numbered messages, floating texts and confirmations (INudgery), and notices,
// info lines, choice dialogs and character records (ITidings). Every message
// is recorded with its formatted text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CallLog.h"
#include "Facts.h"
#include "HostModuleView.h"
#include "host/INudgery.h"
#include "host/ITidings.h"

namespace hostsim {

struct ConfirmRecord {
    int channel = 0;
    int messageId = 0;
    ConfirmCallback callback = nullptr;
    intptr_t user[4] = {0, 0, 0, 0};
    std::string text;
};

struct ChoiceRecord {
    std::string text;
    std::string option1;
    std::string option2;
    int tag = 0;
};

// The messages module: a host module, so events can be raised through it
// (SetBus gives it the host's bus; it sends with MODULE_ID).
class Nudgery : public THostModule<INudgery> {
public:
    static constexpr int MODULE_ID = 902;

    Nudgery(CallLog& calls, Facts& facts) : THostModule<INudgery>("Nudgery", MODULE_ID), m_calls(calls), m_facts(facts) {}
    // A floating number: the fact's id is the number, its values the type and the point.
    int ShowFloatingText(int type, int reserved, int value, const ScreenPoint* point, IActor* actor, int reserved2) override;
    int ShowMessage(int messageId, intptr_t arg) override;
    int ShowMessageText(int channel, int messageId, const char* format, ...) override;
    int ShowConfirm(int channel, int messageId, int reserved, ConfirmCallback callback, intptr_t user1, intptr_t user2,
                    intptr_t user3, intptr_t user4, const char* format, ...) override;
    int ShowConfirmText(int channel, int messageId, int reserved, ConfirmCallback callback, intptr_t user1,
                        intptr_t user2, intptr_t user3, intptr_t user4, const char* format, ...) override;

    const std::vector<ConfirmRecord>& Confirms() const { return m_confirms; }
    // Answers confirmation `index` (1 = OK) through its callback; false when there is none.
    bool Answer(size_t index, int answer);
    // The host's text of a message number, for the record.
    std::function<std::string(int)> messageText;

private:
    // Neither calls nor facts are kept (the lean mode): texts are not formatted.
    bool Quiet() const;
    int Confirm(const char* op, int channel, int messageId, ConfirmCallback callback, intptr_t user1, intptr_t user2,
                intptr_t user3, intptr_t user4, const std::string& text, Values values);

    CallLog& m_calls;
    Facts& m_facts;
    std::vector<ConfirmRecord> m_confirms;
};

class Tidings : public ITidings {
public:
    Tidings(CallLog& calls, Facts& facts) : m_calls(calls), m_facts(facts) {}
    int ShowNotice(const char* text) override;
    int AddInfoLine(int kind, const char* text, int value) override;
    const unsigned char* GetViewedPlayer() override;
    int ShowChoiceDialog(const char* text, const char* option1, const char* option2, int tag) override;
    const unsigned char* SelectCharacter(int own) override;
    int SetRoleData(const void* data, int flag) override;
    void TakeItemInstance(const unsigned char* instance) override;
    int IsTyping() override { return typing; }
    // Answers by kind (0 none), writing the flag of `territoryFlags` back.
    int QueryFamilyTerritory(const char* familyName, int kind, int* flag) override;
    std::map<int, int> territoryAnswers;
    std::map<int, int> territoryFlags;
    const unsigned char* FindItemInstance(uint32_t guidLo, uint32_t guidHi) override;

    const std::vector<ChoiceRecord>& Choices() const { return m_choices; }
    // The records GetViewedPlayer and SelectCharacter give (null by default).
    const unsigned char* viewedPlayer = nullptr;
    const unsigned char* ownCharacter = nullptr;
    const unsigned char* viewedCharacter = nullptr;
    const void* lastRoleData = nullptr;
    int typing = 0;  // what IsTyping answers

private:
    CallLog& m_calls;
    Facts& m_facts;
    std::vector<ChoiceRecord> m_choices;
    // The instances handed over, by GUID; the latest of a GUID is kept.
    std::unordered_map<uint64_t, std::array<unsigned char, 299>> m_instances;
};

}  // namespace hostsim
