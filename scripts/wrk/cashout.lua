-- wrk: each connection logs one player in, reports a large balance, then asks for one accepted
-- cash-out after another, each with a request key of its own (run with as many threads as
-- connections, against a server whose cash table pays that balance).
local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("id", threads)
end

local form = {["Content-Type"] = "application/x-www-form-urlencoded"}

function init(args)
  stage, n, uid, token = 0, 0, "", ""
end

function request()
  if stage == 0 then
    return wrk.format("POST", "/www/search/login.php", form,
                      "role_id=wrk-cash-" .. id .. "-" .. os.time() ..
                      "&isnew_player=1&level=3&balance=0&balance_level=1&balance_config=0" ..
                      "&platform=android&version=1.0")
  elseif stage == 1 then
    return wrk.format("POST", "/www/search/upload_balance.php", form,
                      "uid=" .. uid .. "&balance=100000000&balance_level=2&token=" .. token)
  end
  n = n + 1
  return wrk.format("POST", "/www/search/balance.php", form,
                    "uid=" .. uid .. "&level=3&balance=100&inter_ad=0&video_ad=0&email=wrk%40example.com" ..
                    "&pay_type=PayPal&redeem_type=0&token=" .. token .. "&request_id=w" .. id .. "-" .. n)
end

function response(status, headers, body)
  if stage == 0 then
    uid = string.match(body, '"uid":(%d+)') or ""
    token = string.match(body, '"token":"(%x+)"') or ""
    stage = 1
  elseif stage == 1 then
    stage = 2
  elseif not string.find(body, '"state":0', 1, true) then
    refused = (refused or 0) + 1
  end
end
