-- wrk: logins of one player per connection (run with as many threads as connections).
local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("id", threads)
end

function init(args)
  body = "role_id=wrk-login-" .. id ..
         "&isnew_player=0&level=3&balance=0&balance_level=1&balance_config=0&platform=android&version=1.0"
end

function request()
  return wrk.format("POST", "/www/search/login.php",
                    {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
