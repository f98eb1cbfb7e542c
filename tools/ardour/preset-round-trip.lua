-- Saves an Ardour preset of KORVA and loads it back in a headless Ardour 7 (ardour7-lua, Dummy
-- backend), then saves the session and opens it again. Prints each step, so a host that stops
-- answering shows where. Run by tools/ardour/preset-round-trip.sh.

local folder = os.getenv("KORVA_ARDOUR_SESSION") or "/tmp/korva-ardour-session"

local function step(text)
    print("korva: " .. text)
    io.stdout:flush()
end

-- The index of the Drive control among the plug-in's control inputs.
local function driveIndex(plugin)
    local input = 0
    for i = 0, plugin:parameter_count() - 1 do
        local port = plugin:nth_parameter(i, true)
        if plugin:parameter_is_input(port) then
            local _, refs = plugin:get_parameter_descriptor(port, ARDOUR.ParameterDescriptor())
            if refs[2].label == "Drive" then
                return input
            end
            input = input + 1
        end
    end
    error("KORVA has no Drive parameter")
end

AudioEngine:set_backend("None (Dummy)", "", "")
assert(create_session(folder, "korva", 48000), "no session")

local track = Session:new_audio_track(2, 2, nil, 1, "KORVA", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true):front()
local insert = ARDOUR.LuaAPI.new_plugin(Session, "KORVA", ARDOUR.PluginType.VST3, "")
assert(not insert:isnil(), "Ardour's VST3 scan has not listed KORVA")
assert(track:add_processor_by_index(insert, 0, nil, true))

local plugin = insert:to_insert():plugin(0)
local drive = driveIndex(plugin)

ARDOUR.LuaAPI.set_processor_param(insert, drive, 0.75)
ARDOUR.LuaAPI.usleep(200000)
step("Drive set to " .. ARDOUR.LuaAPI.get_processor_param(insert, drive))

local preset = plugin:save_preset("korva-round-trip")
step("preset saved")

ARDOUR.LuaAPI.set_processor_param(insert, drive, 0.0)
ARDOUR.LuaAPI.usleep(200000)
step("Drive set to " .. ARDOUR.LuaAPI.get_processor_param(insert, drive))

step("loading the preset")
local record = plugin:preset_by_label("korva-round-trip")
assert(plugin:load_preset(record), "load_preset failed")
step("preset loaded")

ARDOUR.LuaAPI.usleep(500000)
local loaded = ARDOUR.LuaAPI.get_processor_param(insert, drive)
step("Drive after the preset: " .. loaded)
assert(math.abs(loaded - 0.75) < 0.001, "Ardour does not show the preset's Drive")

Session:save_state("")
close_session()
step("session saved and closed")

assert(load_session(folder, "korva"), "the session did not open again")
local reopened = Session:route_by_name("KORVA"):nth_plugin(0)
ARDOUR.LuaAPI.usleep(500000)
local reopenedDrive = ARDOUR.LuaAPI.get_processor_param(reopened, drive)
step("Drive after the session opened again: " .. reopenedDrive)
assert(math.abs(reopenedDrive - 0.75) < 0.001, "Ardour does not show the saved session's Drive")
close_session()
step("done")
