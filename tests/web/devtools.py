"""A small client of Chromium's DevTools protocol: headless Chromium started on a temporary profile,
one page at a time in its own browser context (so every page starts with empty storage), commands
sent over the page's WebSocket and answered in order."""

import asyncio
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile

import websockets


class DevToolsError(Exception):
    pass


class Browser:
    def __init__(self, executable="chromium"):
        self.executable = executable
        self.process = None
        self.profile = None
        self.connection = None
        self.next_id = 0
        self.pending = {}
        self.events = []
        self.reader = None

    async def start(self):
        self.profile = tempfile.mkdtemp(prefix="tilecrest-chromium-")
        self.process = subprocess.Popen(
            [self.executable, "--headless=new", "--remote-debugging-port=0", "--no-first-run",
             "--no-default-browser-check", "--user-data-dir=" + self.profile, "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=user-gesture-required",
             "--no-sandbox", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = None
        for line in self.process.stderr:
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                address = found.group(1)
                break
        if not address:
            raise DevToolsError("chromium did not start its DevTools server")
        self.connection = await websockets.connect(address, max_size=None)
        self.reader = asyncio.ensure_future(self._read())

    async def stop(self):
        if self.reader:
            self.reader.cancel()
        if self.connection:
            await self.connection.close()
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    async def _read(self):
        async for text in self.connection:
            message = json.loads(text)
            if "id" in message and message["id"] in self.pending:
                self.pending.pop(message["id"]).set_result(message)
            elif "method" in message:
                self.events.append(message)

    async def send(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            request["sessionId"] = session
        answer = asyncio.get_event_loop().create_future()
        self.pending[self.next_id] = answer
        await self.connection.send(json.dumps(request))
        message = await asyncio.wait_for(answer, timeout)
        if "error" in message:
            raise DevToolsError("%s: %s" % (method, message["error"].get("message")))
        return message.get("result", {})

    async def new_page(self, beside=None):
        """A page in a browser context of its own, or, `beside` another page, a second tab of that page's
        context (the same storage, as two tabs of one browser profile)."""
        context = beside.context if beside else (await self.send("Target.createBrowserContext"))["browserContextId"]
        target = (await self.send("Target.createTarget", {"url": "about:blank", "browserContextId": context}))
        session = (await self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True}))
        return Page(self, session["sessionId"], target["targetId"], context, owns_context=beside is None)


class Page:
    def __init__(self, browser, session, target, context, owns_context=True):
        self.browser = browser
        self.session = session
        self.target = target
        self.context = context
        self.owns_context = owns_context

    async def send(self, method, params=None, timeout=60):
        return await self.browser.send(method, params, self.session, timeout)

    async def close(self):
        await self.browser.send("Target.closeTarget", {"targetId": self.target})
        if self.owns_context:
            await self.browser.send("Target.disposeBrowserContext", {"browserContextId": self.context})

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                      "awaitPromise": True})
        if "exceptionDetails" in result:
            raise DevToolsError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    async def screenshot(self, path):
        data = (await self.send("Page.captureScreenshot", {"format": "png"}))["data"]
        folder = os.path.dirname(path)
        if folder:
            os.makedirs(folder, exist_ok=True)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def console_messages(self):
        lines = []
        for event in self.browser.events:
            if event.get("sessionId") == self.session and event["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]))
        return lines
